// The bug-report form. Opening it takes a picture of the game as it was; sending it adds the player's category,
// summary and description; a report that could not be sent is dropped, and the form says so for a while.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/KeyBinding.h"
#include "platform/engine/Time.h"

#include <QQuickItem>

#include <array>
#include <optional>

namespace brimlet {

class UserReportManager : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* userReportButton MEMBER _userReportButton)
    Q_PROPERTY(QQuickItem* userReportForm MEMBER _userReportForm)
    Q_PROPERTY(QQuickItem* thumbnailViewer MEMBER _thumbnailViewer)
    Q_PROPERTY(QQuickItem* categoryDropdown MEMBER _categoryDropdown)
    Q_PROPERTY(QQuickItem* summaryInput MEMBER _summaryInput)
    Q_PROPERTY(QQuickItem* descriptionInput MEMBER _descriptionInput)
    Q_PROPERTY(QQuickItem* submittingPopup MEMBER _submittingPopup)
    Q_PROPERTY(QQuickItem* progressText MEMBER _progressText)
    Q_PROPERTY(QQuickItem* errorPopup MEMBER _errorPopup)
    Q_PROPERTY(QQuickItem* errorText MEMBER _errorText)
    Q_PROPERTY(QQuickItem* submittingTitle MEMBER _submittingTitle)
    Q_PROPERTY(QQuickItem* reportTitle MEMBER _reportTitle)

public:
    enum class UserReportingState { Idle, CreatingUserReport, ShowingForm, SubmittingForm };
    Q_ENUM(UserReportingState)

    static constexpr auto CategoryBugKey = "BugReport_CategoryBug";
    static constexpr auto CategoryPerformanceKey = "BugReport_CategoryPerformance";
    static constexpr auto CategorySuggestionKey = "BugReport_CategorySuggestion";
    static constexpr auto SummaryPlaceholderKey = "BugReport_SummaryPlaceholder";
    static constexpr auto DescriptionPlaceholderKey = "BugReport_DescriptionPlaceholder";
    static constexpr auto TitleKey = "BugReport_Title";
    static constexpr auto ErrorKey = "BugReport_Error";
    static constexpr auto SubmittingTitleKey = "BugReport_SubmittingTitle";

    /// What the drop-down's first entries send, in whatever language they are shown.
    static constexpr std::array CategoryValues{"Bug", "Performance Issue", "Suggestion"};

    static constexpr Seconds ErrorDuration = 10s;

    UserReportingState State() const;

    Q_INVOKABLE void CreateUserReport();
    Q_INVOKABLE void SubmitUserReport();
    Q_INVOKABLE void ClearReport();

signals:
    /// A report is about to be sent.
    void UserReportSubmitting();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { ApplyLocalization(); }
    void OnDisable() override;

private:
    void ApplyLocalization();
    QString SelectedCategory() const;
    void ShowThumbnail(const QImage& screenshot);
    void OnSent(bool wasSent);
    Routine ShowError();

    /// Shows what the state allows; called after everything that changes it.
    void Refresh();

    QPointer<QQuickItem> _userReportButton;
    QPointer<QQuickItem> _userReportForm;
    QPointer<QQuickItem> _thumbnailViewer;
    QPointer<QQuickItem> _categoryDropdown;
    QPointer<QQuickItem> _summaryInput;
    QPointer<QQuickItem> _descriptionInput;
    QPointer<QQuickItem> _submittingPopup;
    QPointer<QQuickItem> _progressText;
    QPointer<QQuickItem> _errorPopup;
    QPointer<QQuickItem> _errorText;
    QPointer<QQuickItem> _submittingTitle;
    QPointer<QQuickItem> _reportTitle;

    bool _isCreatingUserReport = false;
    bool _isShowingError = false;
    bool _isSubmitting = false;
    RoutineHandle _errorDisplay;
    std::optional<KeyBinding> _escapeKey;
    QMetaObject::Connection _localeChanges;
    int _screenshotsTaken = 0;
};

} // namespace brimlet
