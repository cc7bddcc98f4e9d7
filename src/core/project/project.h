#pragma once

// A project: the inputs of every job as typed, a name, notes and the page
// last shown, kept in one UTF-8 JSON file.

#include "json.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

struct Calculator;

// A file that is not a project this program can open; what() says why, in words for the user.
class ProjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view ProjectFormat = "mokusan-project";
inline constexpr int ProjectVersion = 1;
inline constexpr std::string_view ProjectSuffix = ".mokusan";

struct ProjectJob {
    const Calculator* job = nullptr;
    // One text per field of the job, in its read order; a named option's
    // text is its value alone, empty when not given.
    std::vector<std::u16string> inputs;
    json::Value kept; // the job's object as read, so what this program does not know is written back
};

struct Project {
    std::u16string name;
    std::u16string notes;
    std::string page; // the command-line name of the job last shown; empty for none
    std::vector<ProjectJob> jobs; // in the table's order
    json::Value kept; // the whole file as read
};

// The project in a file's bytes. Throws ProjectError when they are not JSON,
// not a project, of a newer version, or hold values the jobs do not take:
// a choice it does not have, a text where a number belongs, too many or too
// few inputs, an option the job does not have. Jobs and members it does not
// know are kept and otherwise ignored.
[[nodiscard]] Project ReadProject(std::string_view bytes);

// The file's bytes for a project.
[[nodiscard]] std::string WriteProject(const Project& project);

// A job's field texts as the file and the shell write them: the positional
// fields, trailing ones left at their default left out, then "name=value"
// for each named option given.
[[nodiscard]] std::vector<std::u16string> ShellInputs(const Calculator& job, const std::vector<std::u16string>& inputs);

// The reverse: one text per field from the shell's form. Throws ProjectError.
[[nodiscard]] std::vector<std::u16string> FieldInputs(const Calculator& job, const std::vector<std::u16string>& shell);

// UTF-16 from text already known to be valid UTF-8 (the reader has checked
// the file's; the program's own texts are).
[[nodiscard]] std::u16string FromValidUtf8(std::string_view utf8);

} // namespace mokusan
