/*
 * Loads the cards in two passes: the first reads the files folder by folder, the second turns
 * follow-up names into pointers, since a card may name one from a later folder. Errors are
 * gathered on the way and logged at the end.
 */
#include "study/cards/CardLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/ResourceFolder.h"
#include "study/cards/AssetFields.h"
#include "study/cards/CardFile.h"

namespace brimlet {

CardLibrary::CardLibrary(const ResourceFolder& content)
{
    struct FollowUp {
        QString file;
        BaseCard* card;
        QString name;
    };
    std::vector<FollowUp> followUps;

    for (const QString& folder : (content / "cards").FolderNames()) {
        for (const QString& name : (content / "cards" / folder).AssetNames(".json")) {
            const QString file = "cards/" + folder + '/' + name + ".json";
            // The first card of a name wins; the later file is not even read.
            if (_byName.contains(name)) {
                _errors << file + ": another folder has a card of this name";
                continue;
            }
            try {
                auto [card, followUpName] = CardFile::Read(content, file);
                if (!followUpName.isEmpty())
                    followUps.push_back({file, card.get(), followUpName});
                // The plain pointers are taken before the move, and stay valid because moving a
                // unique_ptr leaves the card where it is.
                _byFolder.emplace(folder, card.get());
                _byName.emplace(name, std::move(card));
            } catch (const AssetError& error) {
                _errors << error.message;
            }
        }
    }

    for (const auto& [file, card, name] : followUps) {
        card->followUpCard = Find(name);
        if (!card->followUpCard)
            _errors << file + ": followUpCard names no card: \"" + name + '"';
    }

    for (const QString& error : _errors)
        Log::Error(error);
}

} // namespace brimlet
