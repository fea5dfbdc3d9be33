/*
 * Tests the script Variable, which can hold an int, a float, a double and a text at once, each
 * kind marked by its own has-flag. A default Variable holds no kind and its text reads "NULL". The
 * == and != operators compare only the kinds both sides hold. setValue copies just the kinds its
 * source holds and leaves the target's other kinds as they were.
 */
#include "engine/script/Variable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Builds a variable part by part: Parts().withInt(3).withText("a").variable.
struct Parts
{
    // Each setter returns *this so calls chain, and the finished value is read from the variable
    // field at the end.
    Parts& withInt(const int& value)
    {
        variable.setInt(value);
        return *this;
    }
    Parts& withFloat(const float& value)
    {
        variable.setFloat(value);
        return *this;
    }
    Parts& withDouble(const double& value)
    {
        variable.setDouble(value);
        return *this;
    }
    Parts& withText(const std::string& value)
    {
        variable.setString(value);
        return *this;
    }
    Variable variable;
};

TEST(Variable, StartsEmptyWithTheNullText)
{
    const Variable variable;

    EXPECT_FALSE(variable.hasInt || variable.hasFloat || variable.hasDouble || variable.hasString);
    EXPECT_EQ(variable.intValue, 0);
    EXPECT_EQ(variable.floatValue, 0.0f);
    EXPECT_EQ(variable.doubleValue, 0.0);
    // The text reads "NULL" while hasString stays false, so this text alone does not count as
    // holding a text.
    EXPECT_EQ(variable.stringValue, "NULL");
}

// Equal as soon as one kind held by both has equal values.
TEST(Variable, EqualityLooksOnlyAtSharedKinds)
{
    struct Case
    {
        const char* name;
        Variable left;
        Variable right;
        bool equal;
    };
    // With no kind held by both sides nothing can match, so int 3 against float 3, the text NULL
    // against an empty variable, and two empty variables all come out unequal.
    const Case cases[] = {
        {"same int, different texts", Parts().withInt(3).withText("a").variable,
         Parts().withInt(3).withText("b").variable, true},
        {"int 3 against float 3", Parts().withInt(3).variable, Parts().withFloat(3.0f).variable, false},
        {"same float, different ints", Parts().withFloat(1.5f).withInt(1).variable,
         Parts().withFloat(1.5f).withInt(2).variable, true},
        {"different ints", Parts().withInt(3).variable, Parts().withInt(4).variable, false},
        {"same double", Parts().withDouble(0.25).variable, Parts().withDouble(0.25).variable, true},
        {"different doubles", Parts().withDouble(0.25).variable, Parts().withDouble(0.5).variable, false},
        {"same text", Parts().withText("x").variable, Parts().withText("x").variable, true},
        {"same text, different ints", Parts().withInt(1).withText("x").variable,
         Parts().withInt(2).withText("x").variable, true},
        {"different texts", Parts().withText("x").variable, Parts().withText("y").variable, false},
        {"the text NULL against an empty variable", Parts().withText("NULL").variable, Variable(), false},
        {"two empty variables", Variable(), Variable(), false},
    };
    // Each case is checked in both orders and through != so that symmetry and the negation are
    // pinned as well as ==.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.left == test.right, test.equal);
        EXPECT_EQ(test.right == test.left, test.equal);
        EXPECT_EQ(test.left != test.right, !test.equal);
    }
}

TEST(Variable, SetValueCopiesOnlyThePartsTheSourceHolds)
{
    Variable target;
    target.setInt(3);
    target.setFloat(2.5f);
    Variable textOnly;
    textOnly.setString("name");

    // The source holds only a text, so only the target's text is replaced; its int 3 and float 2.5
    // survive and its double stays unset.
    target.setValue(textOnly);

    EXPECT_TRUE(target.hasString);
    EXPECT_EQ(target.stringValue, "name");
    EXPECT_TRUE(target.hasInt);
    EXPECT_EQ(target.intValue, 3);
    EXPECT_TRUE(target.hasFloat);
    EXPECT_EQ(target.floatValue, 2.5f);
    EXPECT_FALSE(target.hasDouble);
}

TEST(Variable, SetValueCopiesEveryPartTheSourceHolds)
{
    Variable source;
    source.setInt(-4);
    source.setFloat(0.5f);
    source.setDouble(1e-9);
    source.setString("all");
    Variable target;

    target.setValue(source);

    EXPECT_TRUE(target.hasInt && target.hasFloat && target.hasDouble && target.hasString);
    EXPECT_EQ(target.intValue, -4);
    EXPECT_EQ(target.floatValue, 0.5f);
    EXPECT_EQ(target.doubleValue, 1e-9);
    EXPECT_EQ(target.stringValue, "all");
}
} // namespace
