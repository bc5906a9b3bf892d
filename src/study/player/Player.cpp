/*
 * Holds the state of one player's seat and carries it between the match, the books and the table
 * on screen. Much of that state exists twice, as a plain field for a game played alone and as a
 * network variable for an online one; the accessors ending in `Value` ask the match which applies
 * at every call. Books and table may come in either order, and `BindUI` joins them. Online,
 * `OnNetworkSpawn` reports the owner's name, avatar and identifier; alone, binding the table
 * resumes the saved game or prepares a new one.
 */
#include "study/player/Player.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/reporting/UsageEvent.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/NetworkManager.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/match/GameManager.h"
#include "study/player/PlayerView.h"
#include "study/save/SaveGameManager.h"
#include "study/stories/StoryRunner.h"

#include <QUuid>

namespace brimlet {

namespace {

QString DefaultName()
{
    return LocalizationManager::GetString(GameStrings::DefaultPlayerName);
}

// A match supplies its own preferences, so settings read for a running game go through it. The
// shared store serves only while there is no match.
Preferences& PrefsOf(const GameManager* match)
{
    return match ? match->Prefs() : Preferences::Instance();
}

} // namespace

Player::Player(QObject* parent) : net::NetworkBehaviour(parent), _storyRunner(std::make_unique<StoryRunner>()) {}

Player::~Player() = default;

GameManager* Player::Match() const
{
    return GameManager::Instance();
}

// Without a match this is false, so the accessors below then use the network variables and not the
// offline fields.
bool Player::IsOffline() const
{
    const GameManager* match = Match();
    return match && match->IsOffline();
}

bool Player::IsRelevantClient() const
{
    return IsOffline() || IsOwner();
}

int Player::NormalCardsDrawnValue() const
{
    return IsOffline() ? _normalCardsDrawnOffline : NormalCardsDrawn.Value();
}

void Player::SetNormalCardsDrawnValue(int value)
{
    if (IsOffline())
        _normalCardsDrawnOffline = value;
    else
        NormalCardsDrawn = value;
}

int Player::DeckRoundValue() const
{
    return IsOffline() ? _deckRoundOffline : DeckRound.Value();
}

void Player::SetDeckRoundValue(int value)
{
    if (IsOffline())
        _deckRoundOffline = value;
    else
        DeckRound = value;
}

bool Player::IsFinishedByCardLimitValue() const
{
    return IsOffline() ? _isFinishedByCardLimitOffline : IsFinishedByCardLimit.Value();
}

void Player::SetIsFinishedByCardLimitValue(bool value)
{
    if (IsOffline())
        _isFinishedByCardLimitOffline = value;
    else
        IsFinishedByCardLimit = value;
}

bool Player::HasDrawnCardValue() const
{
    return IsOffline() ? _hasDrawnCardOffline : HasDrawnCard.Value();
}

void Player::SetHasDrawnCardValue(bool value)
{
    if (IsOffline())
        _hasDrawnCardOffline = value;
    else
        HasDrawnCard = value;
}

bool Player::IsEliminatedValue() const
{
    return IsOffline() ? _isEliminatedOffline : IsEliminated.Value();
}

void Player::SetIsEliminatedValue(bool value)
{
    if (IsOffline())
        _isEliminatedOffline = value;
    else
        IsEliminated = value;
}

// Playing alone there is no connection to lose: the answer is always false, and the setter drops
// its value.
bool Player::IsDisconnectedValue() const
{
    return !IsOffline() && IsDisconnected.Value();
}

void Player::SetIsDisconnectedValue(bool value)
{
    if (!IsOffline())
        IsDisconnected = value;
}

int Player::MaxNormalCardsPerPlayer() const
{
    if (!IsOffline())
        return MaxNormalCardsPerPlayerNet;
    // A negative number marks a setting that has not been read yet. If the preference holds 20,
    // the first call stores 20 and later calls return it even after the preference changes, until
    // `InvalidateSettingsCache` puts back -1.
    if (_cachedMaxNormalCards < 0)
        _cachedMaxNormalCards = PrefsOf(Match()).GetInt(PlayerPrefsKeys::CustomCardsPerYear, 15);
    return _cachedMaxNormalCards;
}

int Player::MaxDeckRounds() const
{
    if (!IsOffline())
        return MaxDeckRoundsNet;
    if (_cachedMaxDeckRounds < 0)
        _cachedMaxDeckRounds = PrefsOf(Match()).GetInt(PlayerPrefsKeys::CustomRoundsCount, 3);
    return _cachedMaxDeckRounds;
}

void Player::InvalidateSettingsCache()
{
    _cachedMaxNormalCards = -1;
    _cachedMaxDeckRounds = -1;
}

int Player::TotalEquity() const
{
    return _finance ? _finance->TotalEquity() : 0;
}

int Player::TotalLE() const
{
    return _finance ? _finance->TotalLE() : 0;
}

// The books are made on first demand. If the table is already bound they are joined to it here; if
// not, `BindUI` does it when the table comes.
PlayerFinanceManager& Player::EnsureFinance()
{
    if (!_finance) {
        _finance = std::make_unique<PlayerFinanceManager>();
        if (_view)
            _finance->BindUI(_view->BooksDisplay());
    }
    return *_finance;
}

// Alone the name is applied directly. Online a guest asks the host by RPC, while the host writes
// the network variable, whose change reaches the tables through `OnPlayerNameChanged`.
void Player::SetPlayerNameSmart(const QString& name)
{
    if (IsOffline())
        ApplyNameToObjects(name);
    else if (!IsServer())
        SetPlayerNameServerRpc(name);
    else
        playerName = net::FixedString128(name);
}

void Player::ApplyNameToObjects(const QString& name)
{
    // Only a blank name is replaced: three spaces give the default name, but " Ann " is shown with
    // its spaces.
    const QString shown = name.trimmed().isEmpty() ? DefaultName() : name;
    setObjectName(shown);
    // Alone nothing else writes the name, and the end screen and the saved game read it from here.
    if (IsOffline())
        playerName = net::FixedString128(shown);
    if (_view)
        _view->ShowPlayerName(shown);
}

void Player::ApplyAvatarToUI(int avatarIndex)
{
    if (_view)
        _view->ShowAvatar(avatarIndex);
}

void Player::SetLocalAvatar(int avatarIndex)
{
    // Kept as well as shown, because `ShowWinUIForAll` reads it for the final standing of a game
    // played alone.
    _localAvatar = avatarIndex;
    ApplyAvatarToUI(avatarIndex);
}

void Player::BindUI(PlayerView* view)
{
    _view = view;
    if (!_view) {
        // The table is going away: nothing to show, load or ask the host for.
        if (_finance)
            _finance->BindUI(nullptr);
        return;
    }
    _view->SetLocalPlayer(this);

    // A name that the player already has goes before the stored one, so binding a table again does
    // not undo it.
    QString name = DisplayName();
    if (name.trimmed().isEmpty())
        name = PrefsOf(Match()).GetString(PlayerPrefsKeys::PlayerName, DefaultName());
    ApplyNameToObjects(name);
    SetLocalAvatar(PrefsOf(Match()).GetInt(PlayerPrefsKeys::SelectedCharacter, 0));

    // Binds books that existed before this table too; `EnsureFinance` alone binds only those it
    // has just made.
    EnsureFinance().BindUI(_view->BooksDisplay());
    // A player who comes back online has its books before its table.
    _finance->ShowAccounts();
    _view->UpdateFinanceUI(*_finance);

    if (!IsOffline()) {
        if (IsOwner())
            RequestUIRefreshServerRpc();
        _view->UpdateCardCounter(NormalCardsDrawnValue(), MaxNormalCardsPerPlayer());
        return;
    }

    // A successful load returns at once, since the lines below would set the card counter to 0 and
    // offer the hint for a new game. After a failed load the match starts over and those lines do
    // apply.
    if (GameManager* match = Match(); match && match->ResumesSave()) {
        if (SaveGameManager::LoadGame(match))
            return;
        match->StartOverAfterFailedResume(*this);
    }
    _view->UpdateCardCounter(0, MaxNormalCardsPerPlayer());
    OfferInitialBubble();
}

void Player::OfferInitialBubble()
{
    // The hint is left out in or before a tutorial, without funding cards, or when its preference
    // is not 1; a preference never set counts as 1.
    const GameManager* match = Match();
    if (!IsInTutorial && !(match && match->OpensWithTutorial()) && !initialFundingCards.empty() &&
        PrefsOf(match).GetInt(PlayerPrefsKeys::ShowInitialBubble, 1) == 1)
        ShowInitialBubble();
}

void Player::RestoreSavedState(const QString& name, int avatarIdx, int normalCardsDrawnVal, int deckRoundVal,
                               bool isFinishedByCardLimitVal, bool isEliminatedVal, int initialFundingStepVal,
                               std::vector<TransactionStatement> statements, const QString& lastDrawnCardIdVal)
{
    // Only the offline fields are filled below, so a restore during an online game would have no
    // proper effect and is refused.
    if (!IsOffline())
        return;
    ApplyNameToObjects(name);
    SetLocalAvatar(avatarIdx);
    _normalCardsDrawnOffline = normalCardsDrawnVal;
    _deckRoundOffline = deckRoundVal;
    _isFinishedByCardLimitOffline = isFinishedByCardLimitVal;
    _isEliminatedOffline = isEliminatedVal;
    InitialFundingStep = initialFundingStepVal;
    // Not passed in but derived: an empty card identifier means that no card had been drawn in the
    // saved turn.
    _hasDrawnCardOffline = !lastDrawnCardIdVal.isEmpty();
    LastDrawnCardId = lastDrawnCardIdVal;
    _statementHistory = std::move(statements);
}

void Player::StartTurn()
{
    SetHasDrawnCardValue(false);
}

void Player::EndTurn()
{
    LastDrawnCardId.clear();
    // A card dealt at a time-out may still be coming onto this device's table when the turn ends: it is booked before
    // it goes, as the other tables have booked it into their mirrors when it was dealt.
    if (_cardInPlay)
        SettleCard();
    // Cleared only after settling, which still needs the card in play and its pending lines.
    _cardInPlay = nullptr;
    _cardSettled = false;
    _pendingTransactions.clear();
}

void Player::StartNewRound()
{
    if (_finance)
        _finance->ProcessNewRound();
}

void Player::ShowInitialBubble()
{
    if (IsOffline() && _view)
        _view->ShowBubble(BubbleMessageKey::InitialCards, static_cast<int>(initialFundingCards.size()));
}

void Player::SetDrawCardButton(bool interactable)
{
    if (_view)
        _view->SetDrawCardButton(interactable);
}

void Player::SetNextRoundButton(bool interactable)
{
    if (_view && !IsOffline())
        _view->SetNextRoundButton(interactable);
}

void Player::ShowLoseUI(const QString& message)
{
    if (_view)
        _view->ShowLoseUI(message);
}

void Player::UpdateCardCounterUI_Local(int drawn, int max)
{
    if (_view)
        _view->UpdateCardCounter(drawn, max);
}

void Player::ShowWinUIForAll(const QString& winnerName)
{
    if (!_view)
        return;
    // The standing lists this player alone and lives on the stack, so the span passed to the table
    // is valid only during the call.
    const PlayerStanding self{DisplayName(), TotalEquity(), IsOffline() ? _localAvatar : AvatarIndexValue()};
    _view->ShowEvaluationUI(winnerName, std::span(&self, 1));
}

// Each subscription captures `this` and leaves a handle that `OnDestroy` needs to remove it. A
// listener added here must be removed there too, or a later change would call into a destroyed
// player.
void Player::OnStart()
{
    _nameListener = playerName.Subscribe(
        [this](const auto& previous, const auto& current) { OnPlayerNameChanged(previous, current); });
    _avatarListener =
        AvatarIndex.Subscribe([this](auto previous, auto current) { OnAvatarIndexChanged(previous, current); });
    _presenceListener = IsDisconnected.Subscribe([this](bool, bool current) { OnDisconnectedChanged(current); });
    // A guest's table may be bound before the host's match options arrive.
    _cardsPerYearListener = MaxNormalCardsPerPlayerNet.Subscribe([this](auto, auto current) {
        // The counter on the table belongs to the owner, so changes to other players' copies must
        // not overwrite it.
        if (_view && IsOwner())
            _view->UpdateCardCounter(NormalCardsDrawnValue(), current);
        ShowCountersChanged();
    });
    _yearListener = DeckRound.Subscribe([this](auto, auto) { ShowCountersChanged(); });
    _cardsDrawnListener = NormalCardsDrawn.Subscribe([this](auto, auto) { ShowCountersChanged(); });
}

void Player::OnPlayerNameChanged(const net::FixedString128&, const net::FixedString128& current)
{
    // `ApplyNameToObjects` itself writes `playerName` in a game played alone; without this check
    // that write could lead back here and apply the name again.
    if (IsOffline())
        return;
    ApplyNameToObjects(current.ToQString());
    if (IsServer())
        if (GameManager* match = Match())
            match->BroadcastLeaderboard();
}

void Player::OnAvatarIndexChanged(std::int32_t, std::int32_t current)
{
    if (IsRelevantClient())
        ApplyAvatarToUI(current);
}

void Player::OnNetworkSpawn()
{
    // Every peer lists the players, so that each finds its own among them; only the host's list has rules.
    if (GameManager* match = Match())
        match->RegisterPlayer(this);
    // The host alone sets the match options, from its own preferences; guests receive them through
    // the network variables. This comes before `PlayerSpawned`, so on the host its listeners find
    // the options in place.
    if (IsServer()) {
        MaxDeckRoundsNet = Preferences::Instance().GetInt(PlayerPrefsKeys::MP_Study_RoundsCount, 3);
        MaxNormalCardsPerPlayerNet = Preferences::Instance().GetInt(PlayerPrefsKeys::MP_Study_CardsPerYear, 15);
    }
    if (GameManager* match = Match())
        emit match->PlayerSpawned(this);
    // What follows reports this device's own preferences, which must not be written onto another
    // player's seat.
    if (!IsOwner())
        return;
    Preferences& preferences = Preferences::Instance();
    SetPlayerNameSmart(preferences.GetString(PlayerPrefsKeys::PlayerName, DefaultName()));

    int avatar = preferences.GetInt(PlayerPrefsKeys::SelectedCharacter, 0);
    // A stored character name takes precedence over the stored index.
    if (const QString byName = preferences.GetString(PlayerPrefsKeys::SelectedCharacterName); !byName.isEmpty())
        avatar = AvatarDatabase::GetIndexByName(byName, 0);
    SetAvatarIndexServerRpc(avatar);

    QString guid = preferences.GetString(PlayerPrefsKeys::PlayerGuid);
    if (guid.isEmpty()) {
        guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        preferences.SetString(PlayerPrefsKeys::PlayerGuid, guid);
        // Saved at once: a device whose game is killed comes back to its seat by this identifier.
        preferences.Save();
    }
    // Sent after name and avatar, because the host may copy both from this player into an
    // unclaimed seat when it checks the identifier for a reconnection.
    SetPlayerGuidServerRpc(guid);
}

void Player::OnApplicationQuit()
{
    GameManager* match = Match();
    if (IsOffline())
        SaveGameManager::SaveGame(match);
    // Online, copies of other players also exist on this device; only the owned one records the
    // event, so that one quit is not counted once per player.
    if (IsOffline() || IsOwner())
        GameFinishedEvent::Record(false, false);
}

void Player::OnDestroy()
{
    playerName.Unsubscribe(_nameListener);
    AvatarIndex.Unsubscribe(_avatarListener);
    IsDisconnected.Unsubscribe(_presenceListener);
    MaxNormalCardsPerPlayerNet.Unsubscribe(_cardsPerYearListener);
    DeckRound.Unsubscribe(_yearListener);
    NormalCardsDrawn.Unsubscribe(_cardsDrawnListener);
}

} // namespace brimlet
