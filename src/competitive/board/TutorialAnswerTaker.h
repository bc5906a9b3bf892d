// What takes the answers of the tutorial match in place of the host while its walk-through runs. The answer grid asks
// it first, and sends the answer to the host only when it takes none.

#pragma once

#include <QObject>

namespace brimlet {

class TutorialAnswerTaker {
public:
    virtual ~TutorialAnswerTaker() = default;

    virtual bool IsTakingAnswers() const = 0;
    /// Both picks have been made; which they were does not matter.
    virtual void OnTutorialAnswerSubmitted() = 0;
};

} // namespace brimlet

Q_DECLARE_INTERFACE(brimlet::TutorialAnswerTaker, "brimlet.TutorialAnswerTaker")
