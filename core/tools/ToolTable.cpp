#include "core/tools/ToolTable.h"

QString ToolName(double number)
{
    const ToolRow* tool = ToolNumbered(number);
    return tool ? QString(tool->name) : QString();
}

const char* LongestToolName()
{
    const char* longest = "";
    for (const ToolRow& tool : ToolRows)
        if (qstrlen(tool.name) > qstrlen(longest))
            longest = tool.name;
    return longest;
}
