/*
 * Builds one card from its JSON file. CardFile::Read opens the file, lets the field kind choose
 * the reader that creates the card and takes the fields of that kind, then fills in what cards
 * have in common. Both stages draw on the same AssetFields, so a name that neither has taken is
 * refused at the end. A follow-up is handed back as a name, because the card it means may not be
 * loaded yet.
 */
#include "study/cards/CardFile.h"

#include "study/cards/AssetFields.h"
#include "study/cards/ChoiceCard.h"
#include "study/cards/NeutralCard.h"
#include "study/cards/RandomCard.h"

#include <QFileInfo>

namespace brimlet {
namespace {

CardTransaction ReadTransaction(AssetFields& fields)
{
    return {
        .category = fields.Required<AccountCategory>("category"),
        .label = fields.Required<QString>("label"),
        .group = fields.Required<AccountGroup>("group"),
        .isPositive = fields.Required<bool>("isPositive"),
    };
}

ChoiceOutcome ReadOutcome(AssetFields& fields)
{
    ChoiceOutcome outcome;
    // The description and the list of transactions must be there, though the list may be empty; an
    // outcome without a probability keeps 1, and one without an amount keeps 0.
    outcome.outcomeDescription = fields.Required<QString>("outcomeDescription");
    fields.Optional("outcomeSprite", outcome.outcomeSprite);
    fields.Optional("probability", outcome.probability);
    fields.Optional("amount", outcome.amount);
    outcome.transactions = fields.List("transactions", ReadTransaction);
    return outcome;
}

std::unique_ptr<BaseCard> ReadRandomCard(AssetFields& fields)
{
    auto card = std::make_unique<RandomCard>();
    card->transactions = fields.List("transactions", ReadTransaction);
    // The range is taken as it stands: GenerateRandomValue answers minValue when the step is not
    // positive or minValue exceeds maxValue.
    fields.Optional("minValue", card->minValue);
    fields.Optional("step", card->step);
    fields.Optional("maxValue", card->maxValue);
    fields.Optional("unitLabel", card->unitLabel);
    return card;
}

std::unique_ptr<BaseCard> ReadChoiceCard(AssetFields& fields)
{
    auto card = std::make_unique<ChoiceCard>();
    fields.Optional("isNeutral", card->isNeutral);
    card->yesOutcomes = fields.List("yesOutcomes", ReadOutcome);
    card->noOutcomes = fields.List("noOutcomes", ReadOutcome);
    // An answer that came to nothing would leave the player with no outcome to read and no way to go on.
    if (card->yesOutcomes.empty())
        fields.Fail("yesOutcomes", "must hold at least one outcome");
    if (card->noOutcomes.empty())
        fields.Fail("noOutcomes", "must hold at least one outcome");
    return card;
}

std::unique_ptr<BaseCard> ReadKind(AssetFields& fields)
{
    const auto kind = fields.Required<QString>("kind");
    if (kind == "RandomCard")
        return ReadRandomCard(fields);
    if (kind == "ChoiceCard")
        return ReadChoiceCard(fields);
    // This kind has no fields of its own, so a list of transactions in such a file is refused by
    // RejectUnread.
    if (kind == "NeutralCard")
        return std::make_unique<NeutralCard>();
    fields.Fail("kind", "cannot be \"" + kind + '"');
}

} // namespace

CardFile CardFile::Read(const ResourceFolder& content, const QString& file)
{
    AssetFields fields = AssetFields::Open(content, file);
    std::unique_ptr<BaseCard> card = ReadKind(fields);
    QString followUpName;
    card->name = QFileInfo(file).completeBaseName();
    card->description = fields.Required<QString>("description");
    fields.Optional("sprite", card->sprite);
    fields.Optional("polarity", card->polarity);
    fields.Optional("followUpCard", followUpName);
    fields.Optional("followUpMinDelay", card->followUpMinDelay);
    fields.Optional("followUpMaxDelay", card->followUpMaxDelay);
    fields.Optional("isFollowUpOnly", card->isFollowUpOnly);
    // Must follow the last read, or a valid field not yet taken would be reported as unknown.
    fields.RejectUnread();
    return {std::move(card), followUpName};
}

} // namespace brimlet
