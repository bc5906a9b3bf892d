// The walk-through at each year's end and at bankruptcy. At a year end it explains the result, closes the books at the
// step bound to the closing (a step that cannot be left until the closing has finished) and ends with a message made
// for the player; at bankruptcy it only explains, and closes nothing.

#pragma once

#include "study/evaluation/Walkthrough.h"
#include "study/table/YearEndClosing.h"

#include <functional>

namespace brimlet {

class EvaluationManager : public brimlet::Walkthrough {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<brimlet::WalkthroughStep> lossSteps READ LossStepList)
    Q_PROPERTY(brimlet::YearEndClosing* closing MEMBER _closing NOTIFY StateChanged)
    Q_PROPERTY(int closingStep MEMBER _closingStep)
    Q_PROPERTY(bool isLoss READ IsLoss NOTIFY StateChanged)
    Q_PROPERTY(bool isFinalYear READ IsFinalYear NOTIFY StateChanged)

public:
    /// The year-end walk-through with `finalMessage` as the words of its last step; `isFinalYear` after the last year.
    /// At its end `onEnd` runs: the rules then check for bankruptcy before they show a win. A new start replaces the
    /// handler of the previous one, so that it runs once.
    void StartEvaluation(bool isFinalYear, const QString& finalMessage, std::function<void()> onEnd);

    /// The bankruptcy walk-through, which ends on `message`, and then `onEnd`.
    void StartLossEvaluation(const QString& message, std::function<void()> onEnd);

    /// Leaves the walk-through where it stands, without its end: the match's results have come to replace it.
    void Dismiss();

    bool CanAdvance() const override;
    bool IsLoss() const { return _isLoss; }
    bool IsFinalYear() const { return _isFinalYear; }

protected:
    void OnStepEntered(int index, WalkthroughStep& step) override;
    void OnEnded() override;

private:
    QQmlListProperty<WalkthroughStep> LossStepList() { return {this, &_lossSteps}; }
    void Run(QList<WalkthroughStep*> steps, const QString& finalMessage, std::function<void()> onEnd);

    QList<WalkthroughStep*> _lossSteps;
    QPointer<YearEndClosing> _closing;
    int _closingStep = -1;
    bool _isFinalYear = false;
    bool _isLoss = false;
    std::function<void()> _onEnd;
    QMetaObject::Connection _closingWatch;
};

} // namespace brimlet
