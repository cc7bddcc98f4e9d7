#pragma once

// What the project and shop sheet tests share: texts between Qt and the
// core, and a project holding every job's example.

#include "project.h"
#include "table.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace mokusan::test {

inline QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
inline QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

inline std::vector<std::u16string> U(const QStringList& list)
{
    std::vector<std::u16string> texts;
    for (const QString& text : list)
        texts.push_back(text.toStdU16String());
    return texts;
}

inline std::vector<std::u16string> Example(const Calculator& job) { return {job.example.begin(), job.example.end()}; }

// Every job with its example inputs, under a name and notes that need escaping.
inline Project ExampleProject()
{
    Project project;
    project.name = u"スツールと\"鉢\"カバー <b>&amp;</b>";
    project.notes = u"一行目\n\t二行目 \\ end";
    project.page = "stool";
    for (const Calculator& job : Calculators())
        project.jobs.push_back({&job, Example(job), {}});
    return project;
}

} // namespace mokusan::test
