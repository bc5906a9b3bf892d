// The rules of the menus' fields as plain functions: how a typed number is read, how a long game is fitted to the
// deck, and how a name is shortened.

#pragma once

#include <QString>

#include <optional>

namespace brimlet {

/// A whole number of 32 bits as written in the current language; nothing for letters, an empty text, a fraction or a
/// number beyond 32 bits.
std::optional<int> ReadWholeNumber(const QString& text);

/// The number of players of a lobby, within what a lobby can seat.
int FitPlayers(int players);

/// A number as written in the current language; nothing for letters, an empty text, NaN or infinity.
std::optional<float> ReadNumber(const QString& text);

/// The number rounded to a whole one, halves away from zero, and written without a group separator, so that a field
/// showing it reads back as the same number in every language, however large.
QString WholeNumberText(float value);

/// A number as a field shows it: whole, as `WholeNumberText` writes it, while it has at most 7 digits; larger, in the
/// shortest exponent form of the current language that reads back as the same number, so that the field has room
/// for all of it.
QString NumberFieldText(float value);

struct GameLength {
    int years = 0;
    int cardsPerYear = 0;

    bool operator==(const GameLength&) const = default;
};

/// Gives up years first and then cards, but never below 1 year of 5 cards, until years × cards per year is within
/// `limit` distinct cards. A game that fits is returned unchanged.
GameLength FitToDistinctCards(GameLength length, int limit);

struct PlayerName {
    QString text;
    bool wasCut = false;
};

/// The name without surrounding white space, cut to its first `maxCharacters` characters as a reader counts them, so
/// that no letter loses its accent and no emoji is split.
PlayerName TidyPlayerName(const QString& typed, int maxCharacters);

} // namespace brimlet
