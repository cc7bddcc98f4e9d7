// mokusan-calc: the window's calculators for shells and scripts.

#include "calculate.h"
#include "detaillines.h"
#include "helptext.h"
#include "offsets.h"
#include "output.h"
#include "template.h"

#include "project.h"
#include "shopsheet.h"

#include "table.h"
#include "mathlib.h"
#include "shellfields.h"
#include "settings.h"

#include <QLocale>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <span>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace mokusan;
using namespace mokusan::cli;

namespace {

// Thrown for a mistake in how a command was given. RunBatch catches it to add the line number, and
// main turns it into ExitUsage; other exceptions count as internal errors there.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The same source the window reads its separator from.
char16_t SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    // front() needs a non-empty string, hence the fallback. Only the first code unit is kept,
    // since the separator is passed on as one char16_t.
    return point.isEmpty() ? u'.' : point.front().unicode();
}

// A name or option echoed in a message, as valid UTF-8 with control characters
// spelled out, so a stray byte cannot garble the terminal.
std::string Quoted(std::string_view bytes)
{
    std::string text = "\"";
    for (const char c : ToUtf8(FromUtf8(bytes))) {
        // Where char is signed, the bytes of a multi-byte character are negative and would count
        // as below 0x20; as unsigned values they are 0x80 or more and pass unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Holds a backslash, an x, two hex digits and the closing null: byte 0x1B needs four
            // characters and the null.
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            text += escaped.data();
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// Finds the calculator a command names.
const Calculator& Resolve(std::string_view name)
{
    // Null means no such name. That ends here as an exception, so callers get a reference and need
    // no test.
    const Calculator* calculator = FindCalculator(name);
    if (!calculator) {
        std::string names;
        for (const Calculator& c : Calculators())
            names += (names.empty() ? "" : ", ") + std::string(c.name);
        std::string message = "unknown calculator " + Quoted(name) + " (one of: " + names + ")";
        // A batch line typed with spaces has no tab to cut at, so all of it lands in the name, as
        // in "stool 300 5"; the hint explains why a known name was not found.
        if (name.find(' ') != std::string_view::npos)
            message += "; fields are separated by tabs";
        throw UsageError(message);
    }
    return *calculator;
}

// A command's arguments as its calculator's fields, defaults filled in.
std::vector<std::u16string> Arranged(const Calculator& calculator, const std::vector<std::u16string>& args)
{
    ShellFields arranged = ArrangeShellFields(calculator, args);
    // Bad arguments are reported through error, not thrown, so it must be tested before fields is
    // used.
    if (!arranged.error.empty())
        throw UsageError(arranged.error);
    // fields is a member and not a whole local variable, so without the move it would be copied.
    return std::move(arranged.fields);
}

// Serves the plain command and is the first step of --sheet, which goes on only when this returns
// ExitOk. args come as typed and are arranged here.
int RunOne(std::string_view name, const std::vector<std::u16string>& args, char16_t separator)
{
    const Calculator& calculator = Resolve(name);
    const std::vector<std::u16string> fields = Arranged(calculator, args);
    MathLib math([](const std::string& text) { Write(stderr, text + "\n"); });
    const Outcome outcome = Calculate(calculator, fields, separator, math);
    // Written whatever the status, because a floating-point fault keeps the results that came
    // before it. With none, no empty line is printed.
    if (!outcome.results.empty())
        Write(stdout, TabSeparated(outcome.results) + "\n");
    WarnAbout(calculator, outcome);
    if (outcome.status != Status::Ok)
        Write(stderr, outcome.message + "\n");
    return ExitCode(outcome.status);
}

// Keeps empty parts, since an empty field can stand for a default: a, tab, tab, b gives three
// parts with an empty one in the middle. There is at least one part, so front() is valid on the
// result. The parts are views into the caller's line and last only while it stays unchanged.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t tab = line.find('\t');
        parts.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return parts;
        line.remove_prefix(tab + 1);
    }
}

int RunBatch(char16_t separator)
{
    std::string line;
    // Counted in the loop header so that continue advances it too; comments and blank lines have
    // numbers like the rest.
    for (long lineNumber = 1; std::getline(std::cin, line); ++lineNumber) {
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // getline removes only the line feed. The carriage return must go before the blank test,
        // or an empty CRLF line would be taken for a command.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines (spaces and tabs at most) and comments pass through, so a
        // commented table stays aligned line for line with its answers.
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') {
            Write(stdout, line + "\n");
            std::fflush(stdout);
            continue;
        }
        // Only a usage error is handled here and ends the run; a stopped calculation is an
        // ordinary answer, and other exceptions pass on to main.
        try {
            const std::vector<std::string_view> parts = SplitTabs(line);
            std::vector<std::u16string> args;
            for (std::size_t i = 1; i < parts.size(); ++i)
                args.push_back(FromUtf8(parts[i]));
            const Calculator& calculator = Resolve(parts.front());
            const std::vector<std::u16string> fields = Arranged(calculator, args);
            // Made anew for each line so that its messages carry that line's number.
            MathLib math([&](const std::string& text) { Write(stderr, where + text + "\n"); });
            const Outcome outcome = Calculate(calculator, fields, separator, math);
            WarnAbout(calculator, outcome, where);
            std::string answer(StatusName(outcome.status));
            // Without results the answer is the bare status word, as a trailing tab would read as
            // an empty field.
            if (!outcome.results.empty())
                answer += "\t" + TabSeparated(outcome.results);
            Write(stdout, answer + "\n");
            // A script driving us line by line must see each answer at once.
            std::fflush(stdout);
        } catch (const UsageError& error) {
            WriteError(where + error.what());
            return ExitUsage;
        }
    }
    // std::cin over stdio takes a read error for the end of the input; only
    // stdin itself keeps it.
    if (std::cin.bad() || std::ferror(stdin)) {
        WriteError("cannot read standard input");
        return ExitIoError;
    }
    return ExitOk;
}

// Used for comparing file endings; the path is opened as typed.
std::string Lower(std::string_view path)
{
    std::string lower(path);
    // tolower is undefined for negative values other than EOF, so bytes from 0x80 up must be made
    // unsigned first.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsPdf(std::string_view path) { return Lower(path).ends_with(".pdf"); }

// Takes .html, .htm and .pdf in either case, so out.PDF passes and out.txt does not. Run calls it
// before anything is calculated or read, so a wrong ending stops the command with no results
// printed.
void RequireHtml(std::string_view path)
{
    const std::string lower = Lower(path);
    if (!lower.ends_with(".html") && !lower.ends_with(".htm") && !IsPdf(path))
        throw UsageError("--sheet writes FILE.html or FILE.pdf, not " + Quoted(path));
}

// The shop sheet written whole or not at all: an old file stays until the new one is complete.
int WriteSheet(std::string_view path, std::vector<ShopSheet>& sheets, const Project& project)
{
    std::string error;
    // A null function means no writer could be loaded, with the reason in error; a loaded writer
    // uses the same string for its own failure.
    if (const WriteSheetFunction write = LoadSheetWriter(error)) {
        const int status = write(path, sheets, project.name, project.notes, error);
        if (status != ExitOk)
            WriteError(error);
        return status;
    }
    // Without the writer module an HTML sheet can still be written, its
    // templates numbered by print order rather than by page.
    if (IsPdf(path)) {
        WriteError(error);
        return ExitSoftware;
    }
    const std::string html = ShopSheetHtml(sheets, project.name, project.notes);
    QSaveFile file(QString::fromLocal8Bit(path.data(), qsizetype(path.size())));
    // QSaveFile writes to a temporary file that replaces the target on commit. The steps stop at
    // the first failure, a short write included, and without a commit the temporary file is
    // dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(html.data(), qint64(html.size())) != qint64(html.size())
        || !file.commit()) {
        WriteError(Quoted(path) + ": " + file.errorString().toStdString());
        return ExitIoError;
    }
    return ExitOk;
}

// mokusan-calc --sheet FILE.html NAME FIELD...: one calculation as above, then its shop sheet.
int RunSheet(std::string_view path, const Calculator& calculator, const std::vector<std::u16string>& fields,
             char16_t separator)
{
    const int status = RunOne(calculator.name, fields, separator);
    if (status != ExitOk)
        return status;
    // RunOne arranged a copy of its own, so the fields are still as typed and must be arranged
    // again for the sheet.
    std::vector<ShopSheet> sheets{BuildShopSheet(calculator, Arranged(calculator, fields), separator)};
    return WriteSheet(path, sheets, {});
}

// mokusan-calc --project FILE [--details]: every job the project holds, one
// line each as batch mode answers it (led by the job's name), or its details
// under a line naming it. The exit code is the worst of the jobs'.
int RunProject(std::string_view path, bool details, std::string_view sheet, char16_t separator)
{
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file) {
        WriteError(Quoted(path) + ": cannot open: " + std::strerror(errno));
        return ExitIoError;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        WriteError(Quoted(path) + ": cannot read: " + std::strerror(errno));
        return ExitIoError;
    }
    // Declared outside the try so that it can be used after it.
    Project project;
    try {
        project = ReadProject(bytes);
    } catch (const ProjectError& error) {
        WriteError(Quoted(path) + ": " + error.what());
        return ExitDataError;
    }
    // An empty path can only mean that --sheet was not given, as RequireHtml refuses an empty
    // argument. Run never sets this together with details.
    if (!sheet.empty()) {
        std::vector<ShopSheet> sheets;
        for (const ProjectJob& entry : project.jobs)
            sheets.push_back(BuildShopSheet(*entry.job, entry.inputs, separator));
        return WriteSheet(sheet, sheets, project);
    }
    int status = ExitOk;
    // The inputs go on without Arranged, so ReadProject must deliver them complete and in the
    // order of the job's fields, with a job pointer that is not null.
    for (const ProjectJob& entry : project.jobs) {
        const Calculator& calculator = *entry.job;
        int code = ExitOk;
        if (details) {
            Write(stdout, std::string(calculator.name) + "\n");
            code = RunDetails(calculator, entry.inputs, separator);
        } else {
            const std::string where = std::string(calculator.name) + ": ";
            MathLib math([&](const std::string& text) { Write(stderr, where + text + "\n"); });
            const Outcome outcome = Calculate(calculator, entry.inputs, separator, math);
            std::string answer = std::string(calculator.name) + "\t" + std::string(StatusName(outcome.status));
            if (!outcome.results.empty())
                answer += "\t" + TabSeparated(outcome.results);
            Write(stdout, answer + "\n");
            if (outcome.status != Status::Ok)
                Write(stderr, where + outcome.message + "\n");
            code = ExitCode(outcome.status);
        }
        // A stopped job does not end the loop; codes 0, 2 and 1 from three jobs give 2.
        status = std::max(status, code);
    }
    return status;
}

// Chooses the command by the first argument and returns its exit code. The order matters: "-" and
// the known options come before the general refusal of a leading dash, and offsets before the
// lookup of calculator names.
int Run(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        if (args.size() > 1)
            throw UsageError(std::string(args[0]) + " takes no arguments");
        Write(stdout, HelpText(SystemDecimalSeparator()));
        return ExitOk;
    }
    if (!args.empty() && args[0] == "--version") {
        if (args.size() > 1)
            throw UsageError("--version takes no arguments");
        Write(stdout, "mokusan-calc " MOKUSAN_VERSION "\n");
        return ExitOk;
    }
    if (!args.empty() && args[0] == "-") {
        if (args.size() > 1)
            throw UsageError("batch mode takes no arguments; the lines come from standard input");
        return RunBatch(SystemDecimalSeparator());
    }
    // Must stay ahead of the tests below, which use args[0] without looking at the size.
    if (args.empty())
        throw UsageError("no calculator given");
    if (args[0] == "offsets")
        return RunOffsets({args.begin() + 1, args.end()}, SystemDecimalSeparator());
    if (args[0] == "--template") {
        // Counts the option, FILE and NAME. No fields at all gets past this test; Arranged judges
        // whether their number suits the calculator.
        if (args.size() < 3)
            throw UsageError("--template takes FILE.pdf NAME FIELD...");
        std::vector<std::u16string> fields;
        for (std::size_t i = 3; i < args.size(); ++i)
            fields.push_back(FromUtf8(args[i]));
        const Calculator& calculator = Resolve(args[2]);
        return RunTemplate(args[1], calculator, Arranged(calculator, fields), SystemDecimalSeparator());
    }
    if (args[0] == "--project") {
        // Each flag asks for an exact count, so --details with something after it, or --sheet
        // without a file, sets neither and becomes a usage error.
        const bool details = args.size() == 3 && args[2] == "--details";
        const bool sheet = args.size() == 4 && args[2] == "--sheet";
        if (args.size() < 2 || (args.size() > 2 && !details && !sheet))
            throw UsageError("--project takes FILE, then --details or --sheet FILE.html at most");
        if (sheet)
            RequireHtml(args[3]);
        return RunProject(args[1], details, sheet ? args[3] : std::string_view(), SystemDecimalSeparator());
    }
    if (args[0] == "--sheet") {
        if (args.size() < 3)
            throw UsageError("--sheet takes FILE.html NAME FIELD...");
        RequireHtml(args[1]);
        std::vector<std::u16string> fields;
        for (std::size_t i = 3; i < args.size(); ++i)
            fields.push_back(FromUtf8(args[i]));
        // The fields go in as typed, unlike for the other commands here, because RunSheet arranges
        // them itself.
        return RunSheet(args[1], Resolve(args[2]), fields, SystemDecimalSeparator());
    }
    if (args[0] == "--details") {
        if (args.size() < 2)
            throw UsageError("--details takes NAME FIELD...");
        std::vector<std::u16string> fields;
        for (std::size_t i = 2; i < args.size(); ++i)
            fields.push_back(FromUtf8(args[i]));
        const Calculator& calculator = Resolve(args[1]);
        return RunDetails(calculator, Arranged(calculator, fields), SystemDecimalSeparator());
    }
    if (args[0] == "--cutlist") {
        if (args.size() < 2)
            throw UsageError("--cutlist takes NAME FIELD...");
        const Calculator& calculator = Resolve(args[1]);
        // RunCutList calls this function without a test, so a job that has none must be stopped
        // here.
        if (!calculator.cutList) {
            std::string names;
            for (const Calculator& c : Calculators())
                if (c.cutList)
                    names += (names.empty() ? "" : ", ") + std::string(c.name);
            throw UsageError(std::string(calculator.name) + " has no cut list (one of: " + names + ")");
        }
        std::vector<std::u16string> fields;
        for (std::size_t i = 2; i < args.size(); ++i)
            fields.push_back(FromUtf8(args[i]));
        return RunCutList(calculator, Arranged(calculator, fields), SystemDecimalSeparator());
    }
    // Without this a mistyped option would be reported as an unknown calculator.
    if (args[0].starts_with('-'))
        throw UsageError("unknown option " + Quoted(args[0]));

    std::vector<std::u16string> fields;
    for (std::size_t i = 1; i < args.size(); ++i)
        fields.push_back(FromUtf8(args[i]));
    return RunOne(args[0], fields, SystemDecimalSeparator());
}

} // namespace

int main(int argc, char** argv)
{
    int status = ExitOk;
    // UsageError is also a std::exception, so its handler must come first, or misuse would be
    // reported as an internal error.
    try {
        status = Run(argc, argv);
    } catch (const UsageError& error) {
        WriteUsageError(error.what());
        status = ExitUsage;
    } catch (const std::exception& error) {
        WriteError("internal error: " + std::string(error.what()));
        status = ExitSoftware;
    }
    // Text may still be in the buffer, so a full disk can show up only at this flush; ferror also
    // remembers an earlier failed write. Either one replaces the status, so lost output is not
    // taken for success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        WriteError("cannot write standard output");
        return ExitIoError;
    }
    return status;
}
