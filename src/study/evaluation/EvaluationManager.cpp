/*
 * Runs the year-end or the bankruptcy steps through Walkthrough, adding a final message, the
 * closing of the books and a handler for the end. Both starts go through Run, which stores the
 * handler and watches the closing before Begin shows the first step. OnEnded then hands control
 * back to the caller.
 */
#include "study/evaluation/EvaluationManager.h"

namespace brimlet {

void EvaluationManager::StartEvaluation(bool isFinalYear, const QString& finalMessage, std::function<void()> onEnd)
{
    // Set before Run, because Begin enters the first step at once and OnStepEntered reads it.
    _isLoss = false;
    _isFinalYear = isFinalYear;
    Run(Steps(), finalMessage, std::move(onEnd));
}

void EvaluationManager::StartLossEvaluation(const QString& message, std::function<void()> onEnd)
{
    _isLoss = true;
    _isFinalYear = false;
    Run(_lossSteps, message, std::move(onEnd));
}

void EvaluationManager::Run(QList<WalkthroughStep*> steps, const QString& finalMessage, std::function<void()> onEnd)
{
    _onEnd = std::move(onEnd);
    if (!steps.isEmpty())
        steps.back()->description = finalMessage;
    disconnect(_closingWatch);
    if (_closing)
        _closingWatch = connect(_closing, &YearEndClosing::RunningChanged, this, &EvaluationManager::AnnounceState);
    Begin(std::move(steps));
}

bool EvaluationManager::CanAdvance() const
{
    return Walkthrough::CanAdvance() && !(_closing && _closing->IsRunning());
}

void EvaluationManager::OnStepEntered(int index, WalkthroughStep&)
{
    if (!_isLoss && index == _closingStep && _closing)
        _closing->Begin();
}

void EvaluationManager::Dismiss()
{
    _onEnd = {};
    if (IsActive())
        Stop();
}

void EvaluationManager::OnEnded()
{
    disconnect(_closingWatch);
    // Emptied before the call, so that a handler which starts a new evaluation does not lose the
    // one it passes.
    if (const auto onEnd = std::exchange(_onEnd, {}))
        onEnd();
}

} // namespace brimlet
