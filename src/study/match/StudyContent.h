// The cards and stories of Study mode, loaded once and shared read-only by every match: the catalogue of the random
// draw, the year's depreciation card, the funding cards that every game starts with, and the stories.

#pragma once

#include "study/cards/CardLibrary.h"
#include "study/stories/StoryLibrary.h"

#include <span>
#include <vector>

namespace brimlet {

struct RandomCard;
class ResourceFolder;

class StudyContent {
public:
    /// The folders of the random draw, in the order of the catalogue.
    static constexpr const char* CatalogueFolders[] = {"CardActions", "ChoiceCards", "NeutralCards", "DebtorCards"};

    /// The content that is compiled into the game, loaded on first use.
    static const StudyContent& Shared();

    /// `content` holds the folders `cards/` and `stories/`.
    explicit StudyContent(const ResourceFolder& content);

    const CardLibrary& Cards() const { return _cards; }
    /// Every card of the catalogue folders, folder by folder.
    const std::vector<const BaseCard*>& Catalogue() const { return _catalogue; }
    /// Null when the content has none.
    const RandomCard* DepreciationCard() const { return _depreciation; }
    /// Share capital first.
    const std::vector<const BaseCard*>& InitialFundingCards() const { return _funding; }
    std::span<const StoryGraph> Stories() const { return _stories.Stories(); }

    /// How many distinct cards the random draw can give: those of the catalogue that are not follow-ups only.
    int CountDrawableCards() const;

private:
    CardLibrary _cards;
    StoryLibrary _stories;
    std::vector<const BaseCard*> _catalogue;
    const RandomCard* _depreciation = nullptr;
    std::vector<const BaseCard*> _funding;
};

} // namespace brimlet
