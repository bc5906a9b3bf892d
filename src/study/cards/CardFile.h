// What one card file says: the card, and the name of a follow-up that can only be looked up once all cards are read.

#pragma once

#include "study/cards/BaseCard.h"

#include <memory>

namespace brimlet {

class ResourceFolder;

struct CardFile {
    /// Throws an AssetError for a malformed file.
    static CardFile Read(const ResourceFolder& content, const QString& file);

    std::unique_ptr<BaseCard> card;
    QString followUpName;
};

} // namespace brimlet
