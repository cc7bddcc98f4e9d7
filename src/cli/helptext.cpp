/*
 * Builds the --help text as one string: fixed prose with the decimal separator, the calculator
 * list and the details keys filled in at run time. The list and the keys are read from the table
 * behind Calculators(), so they follow its contents and order. For each job, small helpers gather
 * the meanings of fields, options and results into one string, which Wrapped then breaks into
 * indented lines. Nothing here prints or keeps state; HelpText returns the string to its caller.
 */
#include "helptext.h"

#include "output.h"
#include "table.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace mokusan::cli {

namespace {

// What a job's fields or results mean, in order; semicolons between them,
// as a meaning may hold a comma.
template <typename Field>
std::string Meanings(std::span<const Field> fields)
{
    // Field is deduced from the argument, so a caller must pass a std::span of const elements; a
    // vector or an array would not match. An empty span gives an empty string.
    std::string text;
    // The separator goes in front of a meaning once text holds something, so a and b give "a; b"
    // with nothing trailing.
    for (const Field& field : fields)
        text += (text.empty() ? "" : "; ") + std::string(field.meaning);
    return text;
}

// The text after `lead`, wrapped at spaces to 79 columns, later lines indented to `indent`.
std::string Wrapped(const std::string& lead, const std::string& text, std::size_t indent)
{
    // The limit covers the lead or indent as well as the words, but not the line feed.
    constexpr std::size_t Width = 79;
    std::string out = lead;
    // Length of the line being built, in bytes, which equals screen columns for ASCII text. It
    // starts at the lead's length because the first word goes on the lead's line.
    std::size_t column = lead.size();
    std::size_t at = 0;
    // The first word gets neither a space nor a break: the leads passed here end in a space of
    // their own, and a break would leave the lead alone on its line.
    bool first = true;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        // The last word has no space after it and ends where the text does. Left at npos, end + 1
        // below would wrap round to 0 and the loop would start over.
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        // The 1 is the space that would join the word to the line. At column 70 a word of 8 makes
        // 79 and stays; a word of 9 makes 80 and moves down, leaving column at 20 with an indent
        // of 11. A word too long for a fresh line is not split and runs past the limit.
        if (!first && column + 1 + word.size() > Width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
        // Steps over the space; after the last word this is one past the size, which ends the
        // loop. Two spaces in a row give an empty word, which adds its own space when the line has
        // room.
        at = end + 1;
    }
    // The line feed is added even for an empty text, so callers can append one result after
    // another without separators.
    return out + "\n";
}

// Only adds an s, so word must have a regular plural, as "field" and "result" do: 1 gives "1
// field", 0 gives "0 fields", 3 gives "3 fields".
std::string Plural(int count, std::string_view word)
{
    std::string text = std::to_string(count) + " " + std::string(word);
    if (count != 1)
        text += 's';
    return text;
}

// The table's choices and defaults are UTF-16 while the help text is UTF-8, so they are converted
// before being joined to it.
std::string Utf8(std::u16string_view text) { return ToUtf8(text); }

// The positional fields' meanings; one that may be left out says what it then is.
std::string FieldMeanings(const Calculator& c)
{
    std::string text;
    // Takes the leading PositionalCount(c) entries, so the table must list positional fields ahead
    // of the others, and the count must not exceed the number of inputs, as first() requires.
    for (const InputField& field : c.inputs.first(static_cast<std::size_t>(PositionalCount(c)))) {
        text += (text.empty() ? "" : "; ") + std::string(field.meaning);
        // A default is what marks a positional field as one that may be left out; without one only
        // the meaning is listed.
        if (!field.byDefault.empty())
            text += " (may be left out: " + Utf8(field.byDefault) + ")";
    }
    return text;
}

// NAME=VALUES meaning (default), for each named option.
std::string OptionMeanings(const Calculator& c)
{
    std::string text;
    for (const InputField& field : c.inputs) {
        // An entry without an option name cannot be given as NAME=VALUE, so it has no place in
        // this list.
        if (field.option.empty())
            continue;
        std::string values;
        // Choices keep the table's order: a, b and c read "a|b|c".
        for (const std::u16string_view choice : field.choices)
            values += (values.empty() ? "" : "|") + Utf8(choice);
        // Without fixed choices, a placeholder for the value is picked by unit: MM for
        // millimetres, DEG for degrees and N for anything else.
        if (values.empty())
            values = field.unit == Unit::Millimetre ? "MM" : field.unit == Unit::Degree ? "DEG" : "N";
        // The default is printed without a test for emptiness, unlike in FieldMeanings, so an
        // option needs one in the table or its entry ends in an empty "(default )".
        text += (text.empty() ? "" : "; ") + std::string(field.option) + "=" + values + " "
            + std::string(field.meaning) + " (default " + Utf8(field.byDefault) + ")";
    }
    return text;
}

// Gives each job an entry for its fields, one for its options if it has them, and one for its
// results. Two spaces and a name padded to 7 put the field count at column 9, which the nine
// spaces before the options and the result count match; wrapped lines go two further, to 11.
std::string CalculatorList()
{
    std::string text;
    for (const Calculator& c : Calculators()) {
        std::string name(c.name);
        // Pads to 7 characters, or to one more than the name's length if that is greater. So stool
        // gets two spaces, hopper gets one, and a name of 8 letters would take 9; the name never
        // touches the count after it, but a longer one shifts its own first line to the right.
        name.resize(std::max<std::size_t>(name.size() + 1, 7), ' ');
        text += Wrapped("  " + name + Plural(PositionalCount(c), "field") + ": ", FieldMeanings(c), 11);
        // Built and tested in one step, so a job without options gets no bare "options:" line.
        if (const std::string options = OptionMeanings(c); !options.empty())
            text += Wrapped("         options: ", options, 11);
        // The number comes from outputCount and the meanings from outputs; these are separate
        // members of the table entry and must agree for the line to be true.
        text += Wrapped("         " + Plural(c.outputCount, "result") + ": ", Meanings(c.outputs), 11);
    }
    return text;
}

// Every job's details keys, in the table's order.
std::string DetailKeysHelp()
{
    std::string text;
    // Each text is added as it stands, without wrapping or a line feed, so it must bring its own
    // indent and line ends; the prose that follows starts on a new line only if the last one does.
    for (const Calculator& job : Calculators())
        text += job.detailsHelp;
    return text;
}

} // namespace

std::string HelpText(char16_t decimalSeparator)
{
    // The single code unit is passed as a view of length 1 on the parameter. A separator outside
    // ASCII becomes more than one byte, which is why a string is kept and not a char.
    const std::string separator = ToUtf8(std::u16string_view(&decimalSeparator, 1));
    // Neighbouring literals join by themselves, while each + needs a std::string on one side, so a
    // + between two bare literals would not compile. Only the separator, the list and the keys
    // follow the code: status words, exit codes and limits are typed into the prose, and a change
    // to any of them must be carried over here by hand.
    return "Usage: mokusan-calc NAME FIELD... [OPTION=VALUE...]\n"
           "       mokusan-calc -\n"
           "       mokusan-calc offsets WIDTH RISE [STEP]\n"
           "       mokusan-calc --template FILE.pdf NAME FIELD... [OPTION=VALUE...]\n"
           "       mokusan-calc --details NAME FIELD... [OPTION=VALUE...]\n"
           "       mokusan-calc --cutlist stool|hopper FIELD... [OPTION=VALUE...]\n"
           "       mokusan-calc --sheet FILE.html|FILE.pdf NAME FIELD... [OPTION=VALUE...]\n"
           "       mokusan-calc --project FILE.mokusan [--details | --sheet FILE]\n"
           "       mokusan-calc --help\n"
           "       mokusan-calc --version\n"
           "\n"
           "Runs Mokusan's calculators from a shell, exactly as the window's Calculate\n"
           "command does. A FIELD is read as the window reads an input field: ASCII\n"
           "spaces, an optional sign, digits with the decimal separator, an optional\n"
           "exponent; anything else, an empty field included, is not a number. Results\n"
           "are written with two decimals; from 1E18 up in size, in exponent form with\n"
           "up to 15 significant digits (\"1" + separator + "5E20\"), and a result that is no\n"
           "number as NAN, INF or -INF. The decimal separator is the system locale's,\n"
           "as in the window (now \"" + separator + "\").\n"
           "Fields of stool and hopper also take full-width digits, signs (and the minus\n"
           "sign U+2212), full stop and comma; an angle of theirs also takes 寸勾配 as a\n"
           "carpenter writes it: \"4寸\" or \"4寸勾配\" is atan(4/10) in degrees (21.80),\n"
           "\"4.5寸\" atan(4.5/10), \"4寸返し\" 90 degrees less atan(4/10) (68.20); a sign\n"
           "before it is the angle's (\"-4寸\" is -21.80).\n"
           "Fields are read in order, each held as its calculator stores it (in inches\n"
           "for cove, in radians for box's tilt), so a value too large to hold is an\n"
           "overflow before a later field is read.\n"
           "A whole piece may take named options after its fields, as NAME=VALUE in any\n"
           "order (in batch mode, one per tab-separated field); one left out, or given\n"
           "empty, takes its default. A field the list below says may be left out may be\n"
           "left out at the end, or given empty. A value an option cannot take is\n"
           "refused as a field's is, naming it.\n"
           "\n"
           "Calculators, with their fields and results in order (stool and hopper are\n"
           "whole pieces, on the window's workbench rather than its tabs):\n"
           + CalculatorList() +
           "\n"
           "mokusan-calc NAME FIELD...\n"
           "  Prints the results on one line, separated by tabs, and exits 0. When the\n"
           "  calculation stops, prints the results written before the stop (if any) in\n"
           "  the same way and the window's message on standard error, and exits\n"
           "    1  when refused: a field is not a number (\"無効な値があります\"; nothing\n"
           "       is computed), fewer than 3 faces, no cove setting found (a cove\n"
           "       deeper than the blade reaches has none); for stool and hopper, a\n"
           "       field that is not a number or that cannot be built (a lean of 90\n"
           "       degrees or more, a length of 0 or less, stretchers not below the\n"
           "       seat, a corner angle outside 0 to 180, an unknown joint or reference,\n"
           "       a length or width that leaves no inside at the bottom): the message\n"
           "       names the field, in 「」;\n"
           "    2  on a floating-point fault: zero divide, invalid operation, overflow.\n"
           "  Mathematics-library errors such as \"pow: OVERFLOW error\" are printed on\n"
           "  standard error and the calculation goes on, as in the window.\n"
           "\n"
           "mokusan-calc -\n"
           "  Batch mode. Reads lines NAME<TAB>FIELD<TAB>FIELD... from standard input\n"
           "  (a field may contain spaces; CRLF line ends are accepted) and answers each\n"
           "  with one line STATUS<TAB>RESULT<TAB>RESULT... on standard output, where\n"
           "  STATUS is\n"
           "    ok          the calculation ran to its end; all results follow\n"
           "    invalid     a field is not a number; no results\n"
           "    facecount   fewer than 3 faces; no results\n"
           "    nosetting   no cove setting meets both tolerances; no results\n"
           "    range       stool or hopper: a field that cannot be built; no results\n"
           "    zerodivide, invalidop, overflow\n"
           "                a floating-point fault; the results written before it follow\n"
           "  A blank line (empty, or spaces and tabs only) and a line starting with #\n"
           "  are copied to standard output as they are, so the answers stay aligned\n"
           "  line for line with a commented table.\n"
           "  Mathematics-library errors go to standard error as\n"
           "  \"line N: pow: OVERFLOW error\". Exits 0 when every line has been answered,\n"
           "  whatever the statuses.\n"
           "\n"
           "mokusan-calc offsets WIDTH RISE [STEP]\n"
           "  The station offsets of an arc over a chord WIDTH mm long that rises RISE mm\n"
           "  at its middle: one line x<TAB>height per station, the height of the arc\n"
           "  above the chord at x mm from the middle, for x = 0, STEP, 2 STEP, ... and\n"
           "  the end itself. STEP is 50 unless given. Numbers are read and written as\n"
           "  above. A field that is not a number exits 1 (\"無効な値があります\"). Where\n"
           "  arc WIDTH RISE stops on a fault (a rise of 0, a radius beyond the double\n"
           "  range), offsets stops with the same message and exit code and prints no\n"
           "  height. A STEP not greater than 0 or one giving more than 100000 stations\n"
           "  is a usage error.\n"
           "\n"
           "mokusan-calc --template FILE.pdf NAME FIELD...\n"
           "  One calculation as above, then the window's full-size templates of it\n"
           "  written to FILE.pdf: bevel templates of the angles, the arc at 1:1 with its\n"
           "  station offsets, the cove's section and fence template, the stool's and\n"
           "  the hopper's bevels and the hopper's boards at 1:1; on A4 (Letter where\n"
           "  the locale's country uses it), tiled with 10 mm overlap, a 100 mm ruler on\n"
           "  every page. Same output and exit codes as one calculation; when it stops,\n"
           "  no file is written. A file that cannot be written exits 74 and leaves an\n"
           "  existing file as it was. Print the PDF at 100 % (\"actual size\").\n"
           "\n"
           "mokusan-calc --details NAME FIELD...\n"
           "  One calculation as above, then one line per quantity:\n"
           "  KEY<TAB>VALUE<TAB>UNIT<TAB>SLOPE<TAB>MEANING. VALUE is written as a result;\n"
           "  UNIT is 度 or mm; SLOPE is the 寸勾配 reading of an angle's size, without\n"
           "  a sign (10 x tan up to 45 degrees, \"2.59寸勾配\"; beyond, 10 / tan,\n"
           "  \"6.30寸返し\"; \"-\" from 90 up), \"-\" for a length; MEANING is a short\n"
           "  Japanese phrase. The keys, in order:\n"
           + DetailKeysHelp()
           + "  Refusals and exit codes are those of one calculation; when it stops,\n"
           "  nothing is written on standard output.\n"
           "\n"
           "mokusan-calc --cutlist stool|hopper FIELD... [OPTION=VALUE...]\n"
           "  One calculation as above, then the piece's cut list: the header line\n"
           "  part<TAB>count<TAB>length<TAB>width<TAB>thickness<TAB>allowance, then one\n"
           "  line per part: its name, how many, the blank's length, width and\n"
           "  thickness in mm (a round part's diameter as its width, \"-\" as its\n"
           "  thickness), and what the length and width hold beyond the part's own\n"
           "  (\"WHAT N mm\" joined by \"、\"). stool: the legs (through or into the\n"
           "  seat, the cuts at the seat's top and the foot) and the stretchers (two\n"
           "  tenons); hopper: the long and short boards (to their longest edge, the\n"
           "  edges' bevels across the thickness). Refusals and exit codes are those\n"
           "  of one calculation; when it stops, nothing is written on standard output.\n"
           "\n"
           "mokusan-calc --sheet FILE.html|FILE.pdf NAME FIELD...\n"
           "  One calculation as above, then its shop sheet (作業手順書) written to\n"
           "  FILE: the inputs, the lengths to cut, each setting (the tool, the face\n"
           "  against it, the way, the angle in large digits with its 寸勾配 reading),\n"
           "  then the template sheets with their pages in --template's PDF. As HTML,\n"
           "  one self-contained file (no script, nothing outside it) that reads on a\n"
           "  phone; as PDF, one or two A4 pages. Same output and exit codes as one\n"
           "  calculation; when it stops, no file is written; one that cannot be\n"
           "  written exits 74 and leaves an existing file as it was.\n"
           "\n"
           "mokusan-calc --project FILE.mokusan [--details | --sheet FILE]\n"
           "  Every job of a project file (the workbench's ファイル menu saves them), in\n"
           "  the order above, one line each as batch mode answers it, led by the job's\n"
           "  name: NAME<TAB>STATUS<TAB>RESULT...; a job that stops also writes\n"
           "  \"NAME: MESSAGE\" on standard error. With --details, each job's name on a\n"
           "  line of its own, then its --details lines. With --sheet, one shop sheet\n"
           "  for every job, led by the project's name and notes; nothing on standard\n"
           "  output. Exits with the worst of the jobs' codes; 65 when the file is not a\n"
           "  project, is of a newer version or holds values its jobs do not take (the\n"
           "  reason on standard error); 74 when it cannot be read. The file format is\n"
           "  in mokusan-calc(1).\n"
           "\n"
           "A hopper whose length is shorter than its width is answered, with a warning\n"
           "on standard error (the leans may be on the wrong sides); the exit status\n"
           "stays 0.\n"
           "\n"
           "Usage errors (exit 64): an unknown calculator name, the wrong number of\n"
           "fields, an unknown or repeated option name, a field after the options. In\n"
           "batch mode such a line stops the run: the lines before it have been\n"
           "answered, nothing more is written, and standard error names the line as\n"
           "\"line N: ...\".\n";
}

} // namespace mokusan::cli
