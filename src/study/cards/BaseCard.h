// What every kind of card has. Cards are shared and read-only once a CardLibrary has loaded them.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QString>

namespace brimlet {

struct BaseCard {
    virtual ~BaseCard() = default;

    /// What peers and saved games call this card.
    const QString& cardId() const { return sprite.isEmpty() ? name : sprite; }

    QString name;        ///< The asset name, by which other content refers to the card.
    QString description; ///< In English; translated when it is shown.
    QString sprite;      ///< The name of the picture, or empty.
    CardSoundType polarity = CardSoundType::Neutral;
    const BaseCard* followUpCard = nullptr;
    int followUpMinDelay = 2;
    int followUpMaxDelay = 5;
    bool isFollowUpOnly = false;

protected:
    BaseCard() = default;
};

} // namespace brimlet
