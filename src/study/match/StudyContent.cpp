/*
 * Sorts the loaded cards into the lists a match draws on, all within the constructor; afterwards
 * the content is only read. The lists hold plain pointers to cards found in `_cards`.
 */
#include "study/match/StudyContent.h"

#include "platform/engine/ResourceFolder.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/RandomCard.h"

#include <algorithm>

namespace brimlet {

namespace {

// Share capital first, then the owner's loan, the machine and the first beans.
constexpr const char* kFundingCards[] = {"Investor", "DirectorLoan", "Equipment", "Beans"};

} // namespace

const StudyContent& StudyContent::Shared()
{
    static const StudyContent content(ResourceFolder::Content());
    return content;
}

// `_cards` must stay declared before `_stories`: members are built in that order, and the stories
// are given the card library.
StudyContent::StudyContent(const ResourceFolder& content) : _cards(content), _stories(content, _cards)
{
    for (const char* folder : CatalogueFolders) {
        for (const BaseCard* card : _cards.InFolder(folder)) {
            PlayerFinanceManager::ValidateCard(card);
            _catalogue.push_back(card);
        }
    }
    if (const auto yearEnd = _cards.InFolder<RandomCard>("YearEndCards"); !yearEnd.empty())
        _depreciation = yearEnd.front();
    // A name without a card is skipped, so the list may be shorter than four.
    for (const char* name : kFundingCards) {
        if (const BaseCard* card = _cards.Find(name))
            _funding.push_back(card);
    }
}

int StudyContent::CountDrawableCards() const
{
    return static_cast<int>(
        std::ranges::count_if(_catalogue, [](const BaseCard* card) { return !card->isFollowUpOnly; }));
}

} // namespace brimlet
