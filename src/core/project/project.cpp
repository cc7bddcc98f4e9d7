/*
 * Reads a project file into a Project and writes it back, on top of the JSON reader and writer.
 * Reading checks the format and version first, then turns each known calculator's list of inputs
 * into one text per field through FieldInputs; ShellInputs does the reverse for writing. The
 * parsed JSON is kept beside the typed data, and WriteProject overlays its own members on it, so
 * whatever the reader did not recognise survives. Anything refused leaves as a ProjectError, so a
 * caller never gets a half-read project.
 */
#include "project.h"

#include "errors.h"
#include "numtext.h"
#include "shellfields.h"
#include "table.h"
#include "typedtext.h"

#include <algorithm>

namespace mokusan {

namespace {

std::string Quote(std::u16string_view text) { return "「" + Utf8(text) + "」"; }

// Being noreturn, it ends each fault case in FieldInputs without a break, and lets callers use a
// pointer after its null check.
[[noreturn]] void Refuse(const std::string& why) { throw ProjectError(why); }

// A missing member is an empty text, but one of another kind is refused. The conversion relies on
// the JSON reader having checked the UTF-8.
std::u16string StringMember(const json::Value& object, std::string_view name)
{
    const json::Value* value = object.find(name);
    if (!value)
        return {};
    if (!value->isString())
        Refuse("\"" + std::string(name) + "\" must be a text");
    return FromValidUtf8(value->text);
}

// Whether a text reads as a number as the job's field reads it (a piece's
// also take what a Japanese input method types), with either decimal
// separator, since the file keeps what was typed under the locale of the day.
bool ReadsAsNumber(const Calculator& job, const InputField& field, std::u16string_view text)
{
    for (const char16_t separator : {u'.', u','}) {
        try {
            // Jobs with windowTab set take only the strict form; elsewhere a degree field also
            // takes a 寸勾配 and the other fields full-width digits.
            if (job.windowTab)
                (void)StrToFloat(text, separator);
            else if (field.unit == Unit::Degree)
                (void)ReadTypedAngle(text, separator);
            else
                (void)ReadTypedNumber(text, separator);
            // One separator that works is enough: "4,5" fails with the full stop and passes with
            // the comma.
            return true;
        } catch (const EConvertError&) {
        }
    }
    return false;
}

// Returns quietly if the text suits the field at this index and throws otherwise; the text itself
// is not changed.
void CheckFits(const Calculator& job, std::size_t index, const std::u16string& text)
{
    const InputField& field = job.inputs[index];
    const std::string where = std::string(job.name) + ": " + Quote(field.caption);
    // An empty field is one not filled in yet; the calculation says so when it runs.
    if (text.empty())
        return;
    if (!field.choices.empty()) {
        // The text must equal a choice exactly; nothing is trimmed or folded to half width first.
        if (std::find(field.choices.begin(), field.choices.end(), text) == field.choices.end()) {
            std::string names;
            for (const std::u16string_view choice : field.choices)
                names += (names.empty() ? "" : ", ") + Utf8(choice);
            Refuse(where + " takes one of " + names + ", not " + Quote(text));
        }
        return;
    }
    if (!ReadsAsNumber(job, field, text))
        Refuse(where + " takes a number, not " + Quote(text));
}

// The version's digits; a file that gives none is refused.
std::string VersionText(const json::Value& root)
{
    // The version comes back as text because it may be too long for an integer. A sign, a fraction
    // or an exponent is refused, so "1.0" does not pass for 1, and the caller may hand a short
    // result straight to std::stol.
    const json::Value* version = root.find("version");
    if (!version)
        Refuse("it has no \"version\"");
    const std::string& text = version->text;
    const bool integer = version->kind == json::Value::Kind::Number && !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!integer)
        Refuse("\"version\" must be a whole number");
    return text;
}

} // namespace

// Decodes without checking, so the input must be valid UTF-8: a stray continuation byte would be
// taken for the lead of a two-byte character.
std::u16string FromValidUtf8(std::string_view utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = more == 0 ? lead : more == 1 ? (lead & 0x1F) : more == 2 ? (lead & 0x0F) : (lead & 0x07);
        ++i;
        for (; more > 0 && i < utf8.size(); --more, ++i)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // Beyond the basic plane a pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
        // D83D and DE00.
        if (code >= 0x10000) {
            out += char16_t(0xD800 + ((code - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += char16_t(code);
        }
    }
    return out;
}

// The reverse of FieldInputs: positional texts first, then the filled named options as
// "option=text". That order is required, since a positional text after an option is refused on
// reading. An empty option is left out, but an empty positional text must hold its place for those
// after it.
std::vector<std::u16string> ShellInputs(const Calculator& job, const std::vector<std::u16string>& inputs)
{
    std::vector<std::u16string> positional;
    std::vector<std::u16string> named;
    for (std::size_t i = 0; i < job.inputs.size() && i < inputs.size(); ++i) {
        const InputField& field = job.inputs[i];
        if (!field.option.empty()) {
            if (!inputs[i].empty())
                named.push_back(FromValidUtf8(field.option) + u'=' + inputs[i]);
        } else {
            positional.push_back(inputs[i]);
        }
    }
    // Trailing fields left empty that have a default may be left out, as in the shell.
    std::size_t keep = positional.size();
    // Walks back from the last field and stops at the first positional one that is filled or has
    // no default. With "10", "", "" and defaults for the last two, only "10" remains; in "10", "",
    // "5" nothing is dropped, as the 5 would move up.
    for (std::size_t i = job.inputs.size(); i-- > 0;) {
        const InputField& field = job.inputs[i];
        if (!field.option.empty())
            continue;
        if (field.byDefault.empty() || keep == 0 || !positional[keep - 1].empty())
            break;
        --keep;
    }
    positional.resize(keep);
    positional.insert(positional.end(), named.begin(), named.end());
    return positional;
}

// Spreads the shell's list over the job's fields, one text per field in table order, and checks
// each. Faults in the split are reported before any field is looked at.
std::vector<std::u16string> FieldInputs(const Calculator& job, const std::vector<std::u16string>& shell)
{
    ShellSplit split = SplitShellFields(job, shell);
    switch (split.fault) {
    case ShellSplit::Fault::None:
        break;
    case ShellSplit::Fault::TooManyPositional:
        Refuse(std::string(job.name) + " takes " + std::to_string(job.inputs.size()) + " inputs at most, got more");
    case ShellSplit::Fault::AfterOptions:
        Refuse(std::string(job.name) + ": " + Quote(shell[split.at]) + " comes after the named options");
    case ShellSplit::Fault::UnknownOption:
        Refuse(std::string(job.name) + " has no option " + Quote(split.option));
    case ShellSplit::Fault::GivenTwice:
        Refuse(std::string(job.name) + ": " + Quote(split.option) + " is given twice");
    }
    // The number of positional texts given also serves as the index of the first missing field:
    // with two given and three required, the caption is that of inputs[2].
    if (split.positional < std::size_t(RequiredCount(job)))
        Refuse(std::string(job.name) + ": " + Quote(job.inputs[split.positional].caption) + " is missing");
    // Fields not given are empty, which CheckFits lets pass.
    for (std::size_t i = 0; i < job.inputs.size(); ++i)
        CheckFits(job, i, split.fields[i]);
    // A member of a local is not moved by a plain return, so the move is spelled out to spare a
    // copy.
    return std::move(split.fields);
}

Project ReadProject(std::string_view bytes)
{
    Project project;
    try {
        project.kept = json::Parse(bytes);
    } catch (const json::ParseError& error) {
        Refuse(std::string("not a project file: ") + error.what());
    }
    // This reference and the pointers found through it lead into project.kept, which must not be
    // changed while they are in use.
    const json::Value& root = project.kept;
    const json::Value* format = root.isObject() ? root.find("format") : nullptr;
    if (!format || !format->isString() || format->text != ProjectFormat)
        Refuse(R"(not a project file: it does not say "format": ")" + std::string(ProjectFormat) + "\"");
    // Settled before any other member is read, so a file from a newer version is refused for that
    // reason and not for a member whose form has changed.
    const std::string version = VersionText(root);
    // Any version too long to read as a number is newer than this one.
    const bool newer = version.size() > 9 || std::stol(version) > ProjectVersion;
    if (newer)
        Refuse("made by a newer version of the program (project version " + version + "; this one opens version "
               + std::to_string(ProjectVersion) + ")");
    if (std::stol(version) < 1)
        Refuse("\"version\" must be 1 or more");
    project.name = StringMember(root, "name");
    project.notes = StringMember(root, "notes");
    project.page = Utf8(StringMember(root, "page"));
    const json::Value* jobs = root.find("jobs");
    if (!jobs)
        return project;
    if (!jobs->isObject())
        Refuse("\"jobs\" must be an object");
    // Goes through the calculators and not the file, so jobs come out in table order and a name
    // unknown here is passed over, staying only in project.kept. Each ProjectJob holds the address
    // of its calculator, so the table must outlive the project.
    for (const Calculator& job : Calculators()) {
        const json::Value* entry = jobs->find(job.name);
        if (!entry)
            continue;
        if (!entry->isObject())
            Refuse(std::string(job.name) + " must be an object");
        const json::Value* inputs = entry->find("inputs");
        if (!inputs || !inputs->isArray())
            Refuse(std::string(job.name) + " has no \"inputs\" list");
        std::vector<std::u16string> shell;
        for (const json::Value& item : inputs->items) {
            if (!item.isString())
                Refuse(std::string(job.name) + ": each input must be a text, as typed");
            shell.push_back(FromValidUtf8(item.text));
        }
        project.jobs.push_back({&job, FieldInputs(job, shell), *entry});
    }
    return project;
}

// Starts from the JSON as it was read and replaces only the members this program owns.
std::string WriteProject(const Project& project)
{
    json::Value root = project.kept;
    // A project that was not read from a file has a null here, which would otherwise be written as
    // "null" whatever members it holds.
    root.kind = json::Value::Kind::Object;
    // Replaces the first member of that name where it stands, the same one find() reads, and
    // appends only a new name, so the file's order is kept.
    auto set = [](json::Value& object, std::string_view name, json::Value value) {
        for (json::Member& member : object.members) {
            if (member.first == name) {
                member.second = std::move(value);
                return;
            }
        }
        object.members.push_back({std::string(name), std::move(value)});
    };
    set(root, "format", json::Value::String(std::string(ProjectFormat)));
    set(root, "version", json::Value::Integer(ProjectVersion));
    set(root, "name", json::Value::String(Utf8(project.name)));
    set(root, "notes", json::Value::String(Utf8(project.notes)));
    set(root, "page", json::Value::String(project.page));
    // Begins with the jobs of the file, so an entry with no ProjectJob in the project is written
    // back as it was.
    json::Value jobs;
    if (const json::Value* old = project.kept.find("jobs"); old && old->isObject())
        jobs = *old;
    jobs.kind = json::Value::Kind::Object;
    for (const ProjectJob& entry : project.jobs) {
        json::Value object = entry.kept;
        object.kind = json::Value::Kind::Object;
        json::Value inputs;
        inputs.kind = json::Value::Kind::Array;
        for (const std::u16string& text : ShellInputs(*entry.job, entry.inputs))
            inputs.items.push_back(json::Value::String(Utf8(text)));
        set(object, "inputs", std::move(inputs));
        set(jobs, entry.job->name, std::move(object));
    }
    set(root, "jobs", std::move(jobs));
    return json::Write(root);
}

} // namespace mokusan
