#pragma once
#include <vector>

/** The help table's rows as written in the source, before the table is built: UTF-8 texts, and
    for a knob the flag that asks for the range ending ("From 1 ms to 5.00 s."), which the table
    makes from the parameter's descriptor so that it cannot drift from the engine. */
namespace HelpRows
{
struct Row
{
    const char* cle;
    const char* titre;
    const char* ligne1;
    const char* ligne2;     ///< without the range ending
    const char* ligne3;     ///< "" when none
    bool hasRange;             ///< a knob: ligne2 ends with its range
};

/** A knob: its second line ends with its range. A button, a choice, or a row whose text is
    fixed word for word: no range. */
inline constexpr bool knob = true, button = false, quoted = false;
/** An empty third line. */
inline constexpr const char* none = "";

/** The struck-objects page's rows (109), in table order. */
const std::vector<Row>& objects();
/** The recorded object's rows (5), which close the table. */
const std::vector<Row>& objectsCapture();
/** The flute's and the brass's rows (97): flute, brass, then the later rows of both, in table order. */
const std::vector<Row>& winds();
} // namespace HelpRows
