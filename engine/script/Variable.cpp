/*
 * Holds up to four kinds of value side by side: setValue merges parts in, and equality looks for
 * one shared kind that agrees.
 */
#include "engine/script/Variable.h"

Variable::Variable()
    : intValue(0), floatValue(0.0f), doubleValue(0.0), stringValue("NULL"), hasInt(false), hasFloat(false),
      hasDouble(false), hasString(false)
{
}

void Variable::setValue(Variable v)
{
    if (v.hasInt)
        setInt(v.intValue);
    if (v.hasFloat)
        setFloat(v.floatValue);
    if (v.hasString)
        setString(v.stringValue);
    if (v.hasDouble)
        setDouble(v.doubleValue);
}

bool Variable::operator==(const Variable& v) const
{
    // A Variable holding nothing equals nothing, not even itself.
    if (hasFloat && v.hasFloat && floatValue == v.floatValue)
        return true;
    if (hasInt && v.hasInt && intValue == v.intValue)
        return true;
    if (hasDouble && v.hasDouble && doubleValue == v.doubleValue)
        return true;
    return hasString && v.hasString && stringValue == v.stringValue;
}
