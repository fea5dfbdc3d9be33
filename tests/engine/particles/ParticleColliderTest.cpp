/*
 * Checks the plain collider. Its region test counts points on all four edges as inside, and it
 * also works for a region whose far edge lies past the int range. Its collide step leaves
 * particles where they are, and render paints the region's box. Each test calls the fixture's
 * region first to set up the box used below.
 */
#include "engine/particles/ParticleCollider.h"

#include "tests/engine/particles/ColliderFixture.h"

#include <gtest/gtest.h>

#include <vector>

class ParticleColliderTest : public ColliderFixture
{
};

TEST_F(ParticleColliderTest, InsideIncludesTheEdges)
{
    ParticleCollider collider;
    region(collider);
    struct Case
    {
        Vector2df point;
        bool inside;
    };
    // The region runs from 10 to 20 across and from 20 to 30 down, so the edges themselves are
    // inside while a point a hundredth past any edge is outside.
    const std::vector<Case> cases = {
        {{15.0f, 25.0f}, true},  {{10.0f, 20.0f}, true},  {{20.0f, 25.0f}, true},   {{15.0f, 30.0f}, true},
        {{20.0f, 30.0f}, true},  {{9.99f, 25.0f}, false}, {{20.01f, 25.0f}, false}, {{15.0f, 19.99f}, false},
        {{15.0f, 30.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collider.isInside(c.point), c.inside) << c.point.x << "," << c.point.y;

    // 2147483600 plus the width of 100 goes past the largest int, 2147483647, so the far edge must
    // not be formed in int arithmetic.
    collider.setPosition(2147483600, 0);
    collider.setSize(100, 1);
    EXPECT_TRUE(collider.isInside(Vector2df(2147483600.0f, 0.0f))) << "no overflow at the far edge";
}

// The base holds a region and emitters; it moves nothing and draws its box.
TEST_F(ParticleColliderTest, TheBaseOnlyDraws)
{
    ParticleCollider collider;
    region(collider);
    Particle& particle = place(0, Vector2df(15.0f, 25.0f), Vector2df(2.0f, 3.0f));
    collider.collide();
    EXPECT_EQ(particle.position, Vector2df(15.0f, 25.0f));
    // The particle keeps the age of 7 it has after place, as an untouched particle does in the
    // other collider tests.
    EXPECT_EQ(particle.age, 7);

    fillAll(screen, Colour(BLACK));
    collider.render(screen);
    // 100 pixels change, with both corners (10,20) and (19,29) red, one short of the inclusive
    // edges that isInside accepts.
    EXPECT_EQ(countOtherThan(screen, Colour(BLACK)), 100);
    EXPECT_TRUE(shows(screen, 10, 20, Colour(RED)));
    EXPECT_TRUE(shows(screen, 19, 29, Colour(RED)));
}
