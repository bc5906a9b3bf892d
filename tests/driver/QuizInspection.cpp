/*
 * Turns the running quiz into JSON and, on a guest, sends its host three calls past this device's
 * own checks. Both functions begin with the round manager and the network session, and give up
 * early when either is null. The reading leaves the quiz as it is; the sending hands payloads, two
 * of them written by hand, straight to the session.
 */
#include "driver/QuizInspection.h"

#include "competitive/board/CompetitiveTable.h"
#include "competitive/rounds/CompetitiveGameManager.h"
#include "foundation/network/NetworkManagerSingleton.h"

#include <QJsonArray>

namespace brimlet {

QJsonObject QuizState()
{
    const CompetitiveGameManager* rounds = CompetitiveGameManager::Instance();
    const net::NetworkManager* session = NetworkManagerSingleton::Manager();
    // A manager that exists but has not spawned counts as no quiz.
    if (!rounds || !session || !rounds->IsSpawned())
        return {};
    QJsonObject state{{"client", QString::number(session->LocalClientId())}};
    QJsonArray lines;
    if (const CompetitiveCardUI* card =
            CompetitiveTable::Instance() ? CompetitiveTable::Instance()->CardUI() : nullptr) {
        // Just the sign is given: amounts of -200 and 0 both read as not positive.
        for (const ResolvedTransaction& line : card->RoundLines())
            lines.append(QJsonObject{{"group", static_cast<int>(line.group)}, {"positive", line.amount > 0}});
    }
    state["lines"] = lines;
    // On a guest these keys are missing altogether, so a reader must not take a missing round for
    // 0.
    if (session->IsServer()) {
        state["round"] = rounds->RoundNumberValue();
        state["active"] = rounds->IsRoundActiveValue();
        QJsonObject scores;
        for (const net::ClientId client : session->ConnectedClientsIds()) {
            // A client without a score is left out, not listed with 0.
            if (rounds->HasScore(client))
                scores[QString::number(client)] = rounds->Score(client);
        }
        state["scores"] = scores;
    }
    return state;
}

QJsonObject SendHostileAnswers()
{
    CompetitiveGameManager* rounds = CompetitiveGameManager::Instance();
    net::NetworkManager* session = NetworkManagerSingleton::Manager();
    if (!rounds || !session || !session->IsConnectedClient() || session->IsServer())
        return {{"error", "not a guest in a quiz"}};
    // Whatever this device's own checks would refuse goes out all the same, as a modified game would send it.
    net::WireWriter unknownGroups;
    // Two pairs of a number and a flag: (99, true) and (-7, false).
    net::Wire<std::int32_t>::Write(unknownGroups, 99);
    net::Wire<bool>::Write(unknownGroups, true);
    net::Wire<std::int32_t>::Write(unknownGroups, -7);
    net::Wire<bool>::Write(unknownGroups, false);
    net::WireWriter garbage;
    for (int i = 0; i < 12; ++i)
        garbage.WriteByte(0xFF);
    session->SendServerRpc(rounds->SubmitAnswerServerRpc, garbage);
    session->SendServerRpc(rounds->RequestNextRoundServerRpc, {});
    session->SendServerRpc(rounds->SubmitAnswerServerRpc, unknownGroups);
    return {{"sent", 3}};
}

} // namespace brimlet
