#pragma once

#include "project.h"

#include <QString>

#include <functional>
#include <optional>

class JobModels;

// The project in a file, or nullopt with why not in `error` (the file could
// not be read, or ReadProject refused it).
[[nodiscard]] std::optional<mokusan::Project> ReadProjectFile(const QString& path, QString& error);

// Writes the project to a temporary file beside `path` and renames it over
// `path` only once every byte is written, so a full disk or a killed process
// leaves the old file as it was. False with why in `error` when it failed.
// `halfway` runs when half the bytes are written (tests stop there).
[[nodiscard]] bool SaveProjectFile(const QString& path, const mokusan::Project& project, QString& error,
                                   const std::function<void()>& halfway = {});

// The models' input texts as the jobs of `base`, which gives the name,
// notes, page and what the file held that this program does not know.
[[nodiscard]] mokusan::Project ProjectOfModels(const JobModels& models, mokusan::Project base);

// Every model takes the project's inputs; a job it does not hold starts as a
// new one does: a tab empty, a piece with its example.
void ApplyProject(const JobModels& models, const mokusan::Project& project);
