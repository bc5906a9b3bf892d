// Loads and owns every story in `stories/`. A malformed story is reported and left out.

#pragma once

#include "study/stories/StoryGraph.h"

#include <QStringList>

namespace brimlet {

class CardLibrary;
class ResourceFolder;

class StoryLibrary {
public:
    /// The stories point into `cards`, which must outlive them.
    StoryLibrary(const ResourceFolder& content, const CardLibrary& cards);

    /// In the ordinal order of their file names.
    const std::vector<StoryGraph>& Stories() const { return _stories; }

    /// What went wrong while loading, as it was logged.
    const QStringList& Errors() const { return _errors; }

private:
    std::vector<StoryGraph> _stories;
    QStringList _errors;
};

} // namespace brimlet
