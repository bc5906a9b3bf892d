/*
 * Turns a SaveGameData into JSON text and back. Writing streams the fields through a small writer
 * that tracks commas, indentation and open brackets. Reading parses the text with Qt and then
 * pulls each member through a checked accessor, which throws a Refusal at the first fault;
 * FromJson catches it and gives back no record, so a half-filled one never gets out. The two
 * directions name the members separately, so a field that is added, renamed or retyped has to
 * change in both.
 */
#include "study/save/SaveGameData.h"

#include "study/cards/BaseCard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>
#include <cmath>

namespace brimlet {
namespace {

// Writes JSON with the members in the order given, which QJsonObject would sort, and indented as Qt indents.
class PrettyWriter {
public:
    // Adds the closing line break. Call it once the outermost bracket is closed, since it closes
    // nothing itself.
    QByteArray Finish() { return _text + '\n'; }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // Names the next value of an object; an element of an array goes without.
    PrettyWriter& Key(const char* name)
    {
        // The comma and line break that part this member from the one before are written here,
        // ahead of the name. The flag set below then tells Write() that the separator is already
        // in place. The name goes in unescaped, so it must hold no quote or backslash.
        Next();
        _text += '"' + QByteArray(name) + "\": ";
        _hasKey = true;
        return *this;
    }

    void Value(int value) { Write(QByteArray::number(value)); }
    void Value(bool value) { Write(value ? "true" : "false"); }
    void Value(const QString& text) { Write(Quote(text)); }
    void Null() { Write("null"); }

private:
    void Open(char bracket)
    {
        // The bracket is itself a value of the enclosing object or array, so it goes through
        // Write() first, while the top of the stack still stands for that parent. Only then is the
        // new level pushed.
        Write(QByteArray(1, bracket));
        _isEmpty.push_back(true);
    }

    void Close(char bracket)
    {
        // The level is popped before the line break, so the closing bracket is indented like the
        // line that opened it. A level without members gets no break and stays closed up as [] or
        // {}. Each call needs a matching Open(), because back() on an empty stack is undefined.
        const bool wasEmpty = _isEmpty.back();
        _isEmpty.pop_back();
        if (!wasEmpty)
            NewLine();
        _text += bracket;
    }

    void Write(const QByteArray& value)
    {
        // Three cases meet here: after Key() the separator is already written, an array element
        // still needs one, and the outermost value has no level to separate it in. Clearing the
        // flag matters for brackets too: after Key("a") and BeginArray(), the first element must
        // start its own line.
        if (!_hasKey && !_isEmpty.empty())
            Next();
        _hasKey = false;
        _text += value;
    }

    void Next()
    {
        // The first member of a level gets a line break alone, the later ones a comma before it.
        // An array of 1 and 2 at the top gives "[", a break, "1", a comma, a break, "2".
        if (!_isEmpty.back())
            _text += ',';
        _isEmpty.back() = false;
        NewLine();
    }

    void NewLine()
    {
        _text += '\n';
        // Four spaces for each open level: a member of the root object is indented by 4, a field
        // of an object inside one of its arrays by 12.
        _text += QByteArray(4 * static_cast<int>(_isEmpty.size()), ' ');
    }

    static QByteArray Quote(const QString& text)
    {
        QByteArray quoted = "\"";
        // Works on UTF-8 bytes, not characters. The bytes that have to be escaped are all below
        // 0x80 and never occur inside a multi-byte sequence, so other text passes through
        // unchanged.
        for (const char c : text.toUtf8()) {
            switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            case '\b': quoted += "\\b"; break;
            case '\f': quoted += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    quoted += QByteArray("\\u00") + QByteArray::number(c, 16).rightJustified(2, '0');
                else
                    quoted += c;
            }
        }
        return quoted + '"';
    }

    QByteArray _text;
    std::vector<bool> _isEmpty; // One for each open object or array: whether it has no member yet.
    bool _hasKey = false;
};

void WriteEntry(PrettyWriter& out, const char* name, const std::optional<StatementEntry>& entry)
{
    out.Key(name);
    // An absent entry is still written, as null, so the statement keeps the same members in either
    // case. ReadEntry() turns the null back into an absent entry.
    if (!entry)
        return out.Null();
    out.BeginObject();
    out.Key("Label").Value(entry->Label);
    out.Key("Value").Value(entry->Value);
    out.Key("Category").Value(static_cast<int>(entry->Category));
    out.Key("Group").Value(static_cast<int>(entry->Group));
    out.EndObject();
}

// Writes a named array and leaves each element to `write`, which must put out exactly one value,
// either a plain one or a balanced object. An empty vector gives [], not a missing member.
template <class Element, class WriteElement>
void WriteArray(PrettyWriter& out, const char* name, const std::vector<Element>& elements, WriteElement write)
{
    out.Key(name).BeginArray();
    for (const Element& element : elements)
        write(element);
    out.EndArray();
}

// Carries the message from the failed check to FromJson(). It does not derive from std::exception,
// so the handlers in SaveGameManager would not catch it; it must not leave FromJson().
struct Refusal {
    QString problem;
};

// The members of one object of the file, each checked for its type and range; the first fault throws a Refusal that
// names the member by its path.
class Members {
public:
    // `place` is the path put before a member's name in messages. It is empty for the root and
    // otherwise ends in a dot, as in "statementHistory[2].Top.", which gives
    // "statementHistory[2].Top.Value is missing".
    Members(QJsonObject object, QString place) : _object(std::move(object)), _place(std::move(place)) {}

    QString Text(const char* name) const
    {
        const QJsonValue value = Get(name);
        if (!value.isString())
            Fail(name, "must be a text");
        return value.toString();
    }

    bool Bool(const char* name) const
    {
        const QJsonValue value = Get(name);
        if (!value.isBool())
            Fail(name, "must be true or false");
        return value.toBool();
    }

    int Int(const char* name, int min = INT_MIN, int max = INT_MAX) const
    {
        const QJsonValue value = Get(name);
        // JSON numbers arrive as doubles. 3.0 passes as 3, while 3.5 fails the trunc() test and
        // 3000000000 the upper bound. The range is checked before the cast because converting a
        // double that does not fit an int is undefined.
        const double number = value.toDouble();
        if (!value.isDouble() || std::trunc(number) != number || number < min || number > max)
            Fail(name, QString("must be a whole number from %1 to %2").arg(min).arg(max));
        return static_cast<int>(number);
    }

    template <class Enum>
    Enum Member(const char* name, Enum last) const
    {
        // Accepts the numbers from 0 to `last`, so `last` has to be the enumerator with the
        // highest number and the numbers below it must have no gaps. If an enumeration grows past
        // it, the callers must name the new last one, or files that hold the new value are
        // refused.
        return static_cast<Enum>(Int(name, 0, static_cast<int>(last)));
    }

    /// Null and absence are allowed where `optional`.
    std::optional<QJsonArray> Array(const char* name, bool optional = false) const
    {
        // Looks the member up directly, since Get() would throw on absence before `optional` could
        // be considered. Without `optional`, absence is reported as missing and null as not being
        // a list.
        const QJsonValue value = _object.value(name);
        if (optional && (value.isUndefined() || value.isNull()))
            return std::nullopt;
        if (!Get(name).isArray())
            Fail(name, "must be a list");
        return value.toArray();
    }

    template <class Read>
    auto List(const char* name, Read read, bool optional = false) const
    {
        // The element type follows from what `read` returns. The vector's size before the push is
        // the index of the element being read, so a fault in the third one is reported at
        // "name[2]". An optional list that is null or absent gives an empty vector.
        std::vector<std::invoke_result_t<Read, const QJsonValue&, const QString&>> elements;
        for (const QJsonValue element : Array(name, optional).value_or(QJsonArray()))
            elements.push_back(read(element, _place + QString("%1[%2]").arg(name).arg(elements.size())));
        return elements;
    }

    std::optional<Members> Object(const char* name) const
    {
        const QJsonValue value = _object.value(name);
        // Here null and absence mean the same, no object; a value of another type is still a
        // fault.
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        if (!value.isObject())
            Fail(name, "must be an object or null");
        return Members(value.toObject(), _place + name + '.');
    }

    // Takes a value and its place, as List() hands them to a reader, and starts the checks for an
    // object that is an array element.
    static Members Of(const QJsonValue& value, const QString& place)
    {
        if (!value.isObject())
            throw Refusal{place + " must be an object"};
        return Members(value.toObject(), place + '.');
    }

    static QString TextOf(const QJsonValue& value, const QString& place)
    {
        if (!value.isString())
            throw Refusal{place + " must be a text"};
        return value.toString();
    }

    /// Absence alone: a member that is present must have its type.
    bool Has(const char* name) const { return _object.contains(name); }

private:
    QJsonValue Get(const char* name) const
    {
        QJsonValue value = _object.value(name);
        if (value.isUndefined())
            Fail(name, "is missing");
        return value;
    }

    [[noreturn]] void Fail(const char* name, const QString& problem) const
    {
        throw Refusal{_place + name + ' ' + problem};
    }

    QJsonObject _object;
    QString _place;
};

std::optional<StatementEntry> ReadEntry(const Members& statement, const char* name)
{
    // The members of the entry are required once the object is there. An entry that is complete
    // but empty by its own IsEmpty() also comes back as absent, so callers meet one form of "no
    // entry".
    const std::optional<Members> fields = statement.Object(name);
    if (!fields)
        return std::nullopt;
    StatementEntry entry;
    entry.Label = fields->Text("Label");
    entry.Value = fields->Int("Value");
    entry.Category = fields->Member("Category", AccountCategory::BadDebtsWrittenOff);
    entry.Group = fields->Member("Group", AccountGroup::Equity);
    return entry.IsEmpty() ? std::nullopt : std::optional(entry);
}

TransactionStatement ReadStatement(const QJsonValue& value, const QString& place)
{
    const Members fields = Members::Of(value, place);
    TransactionStatement statement;
    // Rounds and years count from 1 here, so a 0 is refused, though currentRound and deckRound of
    // the game itself may be 0.
    statement.RoundNumber = fields.Int("RoundNumber", 1);
    statement.Year = fields.Int("Year", 1);
    statement.EquitySnapshot = fields.Int("EquitySnapshot");
    statement.Top = ReadEntry(fields, "Top");
    statement.Bottom = ReadEntry(fields, "Bottom");
    statement.Story = fields.Text("Story");
    return statement;
}

SavedFollowUp ReadFollowUp(const QJsonValue& value, const QString& place)
{
    const Members fields = Members::Of(value, place);
    return {fields.Text("cardId"), fields.Int("dueAtCardCount", 0)};
}

SavedAccountEntry ReadAccountEntry(const QJsonValue& value, const QString& place)
{
    const Members fields = Members::Of(value, place);
    SavedAccountEntry entry;
    entry.category = fields.Member("category", AccountCategory::BadDebtsWrittenOff);
    entry.label = fields.Text("label");
    entry.value = fields.Int("value");
    entry.group = fields.Member("group", AccountGroup::Equity);
    return entry;
}

SaveGameData Read(const Members& fields)
{
    // The order of these calls only decides which of several faults is reported. Apart from the
    // lists and flags guarded by Has() or marked optional, absence of a member refuses the whole
    // file; a new member needs such a guard if texts written without it are to stay readable.
    SaveGameData data;
    data.appVersion = fields.Text("appVersion");
    data.maxNormalCardsPerPlayer = fields.Int("maxNormalCardsPerPlayer", 1);
    data.maxDeckRounds = fields.Int("maxDeckRounds", 1);
    data.showInitialBubble = fields.Bool("showInitialBubble");
    data.currentRound = fields.Int("currentRound", 0);
    data.currentPhase = fields.Member("currentPhase", TurnPhase::WaitingForDraw);
    data.gameEnded = fields.Bool("gameEnded");
    data.activeStoryGraphId = fields.Text("activeStoryGraphId");
    // The lower bound is −1, the value for no running story. The upper bound depends on the story
    // graph, which is not known here, so SaveGameManager::Apply() checks it.
    data.activeStoryNodeIndex = fields.Int("activeStoryNodeIndex", -1);
    if (fields.Has("completedStories"))
        data.completedStories = fields.List("completedStories", Members::TextOf);
    data.depreciationDrawn = fields.Bool("depreciationDrawn");
    data.playerName = fields.Text("playerName");
    data.avatarIndex = fields.Int("avatarIndex", 0);
    data.normalCardsDrawn = fields.Int("normalCardsDrawn", 0);
    data.deckRound = fields.Int("deckRound", 0);
    data.isFinishedByCardLimit = fields.Bool("isFinishedByCardLimit");
    data.isEliminated = fields.Bool("isEliminated");
    data.initialFundingStep = fields.Int("initialFundingStep", 0);
    data.statementHistory = fields.List("statementHistory", ReadStatement);
    data.lastDrawnCardId = fields.Text("lastDrawnCardId");
    if (fields.Has("lastDrawnCardBooked"))
        data.lastDrawnCardBooked = fields.Bool("lastDrawnCardBooked");
    data.drawnUniqueCardIds = fields.List("drawnUniqueCardIds", Members::TextOf, true);
    data.pendingFollowUps = fields.List("pendingFollowUps", ReadFollowUp);
    data.financeRevenue = fields.Int("financeRevenue");
    data.financeAssets = fields.Int("financeAssets");
    data.financeExpenses = fields.Int("financeExpenses");
    data.financeLiabilities = fields.Int("financeLiabilities");
    data.financeEquity = fields.Int("financeEquity");
    data.financeCash = fields.Int("financeCash");
    data.financeAccountEntries = fields.List("financeAccountEntries", ReadAccountEntry);
    data.financeAccumulatedProfit = fields.Int("financeAccumulatedProfit");
    data.financeDeferredIncomeBalance = fields.Int("financeDeferredIncomeBalance");
    data.financeProductRepaymentBalance = fields.Int("financeProductRepaymentBalance");
    return data;
}

} // namespace

QByteArray SaveGameData::ToJson() const
{
    PrettyWriter out;
    out.BeginObject();
    out.Key("appVersion").Value(appVersion);
    out.Key("maxNormalCardsPerPlayer").Value(maxNormalCardsPerPlayer);
    out.Key("maxDeckRounds").Value(maxDeckRounds);
    out.Key("showInitialBubble").Value(showInitialBubble);
    out.Key("currentRound").Value(currentRound);
    out.Key("currentPhase").Value(static_cast<int>(currentPhase));
    out.Key("gameEnded").Value(gameEnded);
    out.Key("activeStoryGraphId").Value(activeStoryGraphId);
    out.Key("activeStoryNodeIndex").Value(activeStoryNodeIndex);
    // When unset, the member is left out altogether. Null would not do, because FromJson() takes a
    // member that is present as a list and would refuse the text. An empty list is written as []
    // and stays distinct from unset.
    if (completedStories)
        WriteArray(out, "completedStories", *completedStories, [&](const QString& storyId) { out.Value(storyId); });
    out.Key("depreciationDrawn").Value(depreciationDrawn);
    out.Key("playerName").Value(playerName);
    out.Key("avatarIndex").Value(avatarIndex);
    out.Key("normalCardsDrawn").Value(normalCardsDrawn);
    out.Key("deckRound").Value(deckRound);
    out.Key("isFinishedByCardLimit").Value(isFinishedByCardLimit);
    out.Key("isEliminated").Value(isEliminated);
    out.Key("initialFundingStep").Value(initialFundingStep);
    WriteArray(out, "statementHistory", statementHistory, [&](const TransactionStatement& statement) {
        out.BeginObject();
        out.Key("RoundNumber").Value(statement.RoundNumber);
        out.Key("Year").Value(statement.Year);
        out.Key("EquitySnapshot").Value(statement.EquitySnapshot);
        WriteEntry(out, "Top", statement.Top);
        WriteEntry(out, "Bottom", statement.Bottom);
        out.Key("Story").Value(statement.Story);
        out.EndObject();
    });
    out.Key("lastDrawnCardId").Value(lastDrawnCardId);
    if (lastDrawnCardBooked)
        out.Key("lastDrawnCardBooked").Value(*lastDrawnCardBooked);
    WriteArray(out, "drawnUniqueCardIds", drawnUniqueCardIds, [&](const QString& cardId) { out.Value(cardId); });
    WriteArray(out, "pendingFollowUps", pendingFollowUps, [&](const SavedFollowUp& followUp) {
        out.BeginObject();
        out.Key("cardId").Value(followUp.cardId);
        out.Key("dueAtCardCount").Value(followUp.dueAtCardCount);
        out.EndObject();
    });
    out.Key("financeRevenue").Value(financeRevenue);
    out.Key("financeAssets").Value(financeAssets);
    out.Key("financeExpenses").Value(financeExpenses);
    out.Key("financeLiabilities").Value(financeLiabilities);
    out.Key("financeEquity").Value(financeEquity);
    out.Key("financeCash").Value(financeCash);
    WriteArray(out, "financeAccountEntries", financeAccountEntries, [&](const SavedAccountEntry& entry) {
        out.BeginObject();
        out.Key("category").Value(static_cast<int>(entry.category));
        out.Key("label").Value(entry.label);
        out.Key("value").Value(entry.value);
        out.Key("group").Value(static_cast<int>(entry.group));
        out.EndObject();
    });
    out.Key("financeAccumulatedProfit").Value(financeAccumulatedProfit);
    out.Key("financeDeferredIncomeBalance").Value(financeDeferredIncomeBalance);
    out.Key("financeProductRepaymentBalance").Value(financeProductRepaymentBalance);
    out.EndObject();
    return out.Finish();
}

std::optional<SaveGameData> SaveGameData::FromJson(const QByteArray& json, QString* problem)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    try {
        // Parsing comes first, then the root's type, since an array is valid JSON too. The root
        // has an empty place, so its members are named without a prefix. `problem` is written only
        // on failure, so a caller's old text survives a success.
        if (error.error != QJsonParseError::NoError)
            throw Refusal{"the text is no JSON: " + error.errorString()};
        if (!document.isObject())
            throw Refusal{"the text is no JSON object"};
        return Read(Members(document.object(), {}));
    } catch (const Refusal& refusal) {
        if (problem)
            *problem = refusal.problem;
        return std::nullopt;
    }
}

void SaveGameData::ForgetUnknownCards(const std::function<const BaseCard*(const QString&)>& findCardById)
{
    // An empty id already means no card and is not looked up. The rest of the record is left
    // alone: drawnUniqueCardIds may still hold unknown ids, and the follow-ups that remain keep
    // their order.
    if (!lastDrawnCardId.isEmpty() && !findCardById(lastDrawnCardId))
        lastDrawnCardId.clear();
    std::erase_if(pendingFollowUps, [&](const SavedFollowUp& followUp) { return !findCardById(followUp.cardId); });
}

} // namespace brimlet
