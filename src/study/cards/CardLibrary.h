// Loads and owns every card in `cards/<Folder>/`. A malformed file is reported and left out, and a card whose follow-up
// is missing is reported and kept without one.

#pragma once

#include "study/cards/BaseCard.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace brimlet {

class ResourceFolder;

class CardLibrary {
public:
    explicit CardLibrary(const ResourceFolder& content);

    /// The cards of one kind in a folder, in the ordinal order of their asset names.
    template <class Card = BaseCard>
    std::vector<const Card*> InFolder(const QString& folder) const
    {
        std::vector<const Card*> cards;
        for (auto [entry, end] = _byFolder.equal_range(folder); entry != end; ++entry) {
            if (const auto* card = dynamic_cast<const Card*>(entry->second))
                cards.push_back(card);
        }
        return cards;
    }

    /// Null when no card of that kind has the asset name.
    template <class Card = BaseCard>
    const Card* Find(const QString& name) const
    {
        const auto entry = _byName.find(name);
        return entry == _byName.end() ? nullptr : dynamic_cast<const Card*>(entry->second.get());
    }

    /// What went wrong while loading, as it was logged.
    const QStringList& Errors() const { return _errors; }

private:
    std::map<QString, std::unique_ptr<BaseCard>> _byName;
    std::multimap<QString, const BaseCard*> _byFolder;
    QStringList _errors;
};

} // namespace brimlet
