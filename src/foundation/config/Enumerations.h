// The small vocabularies that the whole game shares. Their numbers travel on the wire and stand in the save file.

#pragma once

#include <QMetaEnum>
#include <QString>

#include <optional>

namespace brimlet {
Q_NAMESPACE

enum class AccountGroup { Revenue, Assets, Expenses, Liabilities, Equity };
Q_ENUM_NS(AccountGroup)

enum class AccountCategory {
    Cash,
    FixedAssets,
    AccumulatedDepreciation,
    BankLoan,
    DirectorLoan,
    ShareCapital,
    Sales,
    OtherIncome,
    Advertising,
    TaxesFines,
    ProfessionalServices,
    OperatingExpenses,
    DepreciationExpense,
    AccumulatedProfit,
    Grant,
    DeferredIncome,
    Debtors,
    TradePayables,
    BadDebtsWrittenOff,
};
Q_ENUM_NS(AccountCategory)

enum class TurnPhase { CardDrawn, WaitingForDraw };

enum class MultiplayerMode { Study, Competitive };

enum class CardSoundType { Positive, Negative, Neutral };
Q_ENUM_NS(CardSoundType)

enum class GameMode { SinglePlayer, Multiplayer, Tutorial };

/// Empty for a number that is no member.
template <class Enum>
QString NameOf(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
}

template <class Enum>
std::optional<Enum> EnumFromName(const QString& name)
{
    const auto value = static_cast<Enum>(QMetaEnum::fromType<Enum>().keyToValue(qUtf8Printable(name)));
    return !name.isEmpty() && NameOf(value) == name ? std::optional(value) : std::nullopt;
}

} // namespace brimlet
