// The project reader on any bytes: it never crashes and refuses only with a
// ProjectError; what it takes, written back and read again, is the same
// project, and writing that again gives the same bytes.
#include "project.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz_project: %s %s\n", what, detail.c_str());
    std::abort();
}

bool same(const mokusan::Project& a, const mokusan::Project& b)
{
    if (a.name != b.name || a.notes != b.notes || a.page != b.page || a.jobs.size() != b.jobs.size())
        return false;
    for (std::size_t i = 0; i < a.jobs.size(); ++i) {
        if (a.jobs[i].job != b.jobs[i].job || a.jobs[i].inputs != b.jobs[i].inputs)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    mokusan::Project project;
    try {
        project = mokusan::ReadProject(bytes);
    } catch (const mokusan::ProjectError&) {
        return 0;
    } catch (const std::exception& error) {
        fail("the reader threw something else:", error.what());
    }
    std::string written;
    mokusan::Project again;
    try {
        written = mokusan::WriteProject(project);
        again = mokusan::ReadProject(written);
    } catch (const std::exception& error) {
        fail("a project it took does not read back:", error.what());
    }
    if (!same(project, again))
        fail("read back as another project:", written);
    if (mokusan::WriteProject(again) != written)
        fail("written twice, two different files:", written);
    return 0;
}
