/*
 * Carries projects between files, the Project structure and the job models. Reading and saving
 * report failure through the return value and an error text, while ReadProject and WriteProject do
 * the format itself. ProjectOfModels gathers the models' inputs for a save, and ApplyProject puts
 * a project's inputs back as edits, so results in the models turn stale.
 */
#include "projectfile.h"

#include "jobmodel.h"
#include "table.h"

#include <QFile>
#include <QSaveFile>

using namespace mokusan;

std::optional<Project> ReadProjectFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll gives back whatever it got before a failure, so only the error state tells a cut-off
    // read from a whole one.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    try {
        return ReadProject(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const ProjectError& refused) {
        error = QString::fromUtf8(refused.what());
        return std::nullopt;
    }
}

bool SaveProjectFile(const QString& path, const Project& project, QString& error, const std::function<void()>& halfway)
{
    const std::string bytes = WriteProject(project);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // With 101 bytes the first write takes 50 and the second the other 51.
    const auto half = qint64(bytes.size() / 2);
    bool written = file.write(bytes.data(), half) == half;
    if (written && halfway) {
        // Pushes the first half out of the buffer, so that halfway finds it in the temporary file.
        file.flush();
        halfway();
    }
    written = written && file.write(bytes.data() + half, qint64(bytes.size()) - half) == qint64(bytes.size()) - half;
    if (!written) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

Project ProjectOfModels(const JobModels& models, Project base)
{
    // The old entries are set aside because base.jobs is rebuilt in the models' order while they
    // are still searched.
    const std::vector<ProjectJob> old = std::move(base.jobs);
    base.jobs.clear();
    for (qsizetype i = 0; i < models.size(); ++i) {
        const JobModel& model = models.at(i);
        ProjectJob entry{&model.job(), model.inputTexts(), {}};
        // What the file held for this job that this program does not know goes back with it.
        for (const ProjectJob& held : old) {
            if (held.job == entry.job)
                entry.kept = held.kept;
        }
        base.jobs.push_back(std::move(entry));
    }
    return base;
}

void ApplyProject(const JobModels& models, const Project& project)
{
    for (qsizetype i = 0; i < models.size(); ++i) {
        JobModel& model = models.at(i);
        const Calculator& job = model.job();
        QStringList texts = job.windowTab ? QStringList() : model.example();
        for (const ProjectJob& entry : project.jobs) {
            // Jobs are matched by address, so the project's entries must point at the same
            // Calculator objects as the models.
            if (entry.job != &job)
                continue;
            texts.clear();
            for (const std::u16string& text : entry.inputs)
                texts << QString::fromStdU16String(text);
        }
        // value() gives an empty text past the end of the list, so a short entry empties the
        // remaining fields, and texts beyond the last field are ignored.
        for (qsizetype field = 0; field < model.inputs().size(); ++field)
            model.setInput(field, texts.value(field));
    }
}
