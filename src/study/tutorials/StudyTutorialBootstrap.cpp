/*
 * At scene start a pending request for the Study tutorial is used up, the first-run panel goes and
 * the multiplayer steps run; without a request nothing changes.
 */
#include "study/tutorials/StudyTutorialBootstrap.h"

#include "foundation/config/TutorialLaunchContext.h"

namespace brimlet {

void StudyTutorialBootstrap::OnStart()
{
    if (!TutorialLaunchContext::IsTutorialRequested(MultiplayerMode::Study))
        return;
    TutorialLaunchContext::ClearRequest();
    if (_firstTimePanel)
        _firstTimePanel->setVisible(false);
    if (GameManager* match = GameManager::Instance(); match && match->CurrentPlayer())
        match->CurrentPlayer()->IsInTutorial = true;
    if (_tutorialManager) {
        // Set before Run, which picks its step list by this flag.
        _tutorialManager->useMultiplayerSteps = true;
        _tutorialManager->Run();
    }
}

} // namespace brimlet
