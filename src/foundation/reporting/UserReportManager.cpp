/*
 * Walks one bug report from screenshot to sending, with the visible form derived from state rather
 * than switched by hand. CreateUserReport captures the window and opens a report in the online
 * service, SubmitUserReport copies the inputs into it and sends it, and OnSent clears up on
 * success and failure alike. State combines two flags with the service's report in progress, and
 * Refresh turns the result into visibility and the Escape binding, so a change to any of these
 * needs a Refresh afterwards.
 */
#include "foundation/reporting/UserReportManager.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/Services.h"
#include "foundation/reporting/Percentage.h"
#include "foundation/ui/Tooltip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Waits.h"

#include <QBuffer>
#include <QJSValue>
#include <QMutex>
#include <QQuickImageProvider>

namespace brimlet {
namespace {

constexpr auto kThumbnailProvider = "reportscreenshot";

// Large windows are scaled down, so that the picture stays well within what a report may carry.
constexpr QSize kMaxScreenshotSize{1920, 1080};

/// Serves the latest screenshot to the thumbnail, at the size at which it is seen.
class ThumbnailProvider : public QQuickImageProvider {
public:
    ThumbnailProvider() : QQuickImageProvider(Image) {}

    void SetImage(QImage image)
    {
        const QMutexLocker lock(&_mutex);
        _image = std::move(image);
    }

    QImage requestImage(const QString&, QSize* size, const QSize& requestedSize) override
    {
        const QMutexLocker lock(&_mutex);
        *size = _image.size();
        // An unset requested size is empty and yields the full picture; otherwise a 1920x1080
        // picture asked for at 400x400 comes back as 400x225.
        return requestedSize.isEmpty() ? _image
                                       : _image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

private:
    // QML may request images from a loader thread while the GUI thread replaces the picture, so
    // both methods hold this around _image.
    QMutex _mutex;
    QImage _image;
};

// Registers the provider on first use and afterwards finds it by name. The engine owns it, so
// nothing here deletes it, and the cast holds as long as no other class is registered under that
// name.
ThumbnailProvider& Thumbnails()
{
    QQmlEngine& qml = Engine::Instance().Qml();
    if (!qml.imageProvider(kThumbnailProvider))
        qml.addImageProvider(kThumbnailProvider, new ThumbnailProvider);
    return *static_cast<ThumbnailProvider*>(qml.imageProvider(kThumbnailProvider));
}

QImage TakeScreenshot()
{
    QImage window = GameWindow::Instance().grabWindow();
    if (window.width() <= kMaxScreenshotSize.width() && window.height() <= kMaxScreenshotSize.height())
        return window;
    return window.scaled(kMaxScreenshotSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QByteArray EncodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

QStringList OptionsOf(const QQuickItem& dropdown)
{
    const QVariant options = dropdown.property("options");
    // A list written in QML arrives as a script value.
    if (options.metaType() == QMetaType::fromType<QJSValue>())
        return options.value<QJSValue>().toVariant().toStringList();
    return options.toStringList();
}

void Assign(QQuickItem* item, const char* property, const QVariant& value)
{
    if (item)
        item->setProperty(property, value);
}

} // namespace

UserReportManager::UserReportingState UserReportManager::State() const
{
    // Creation is tested first, since the service may already hold the new report while the flag
    // is set. _isSubmitting alone does not give SubmittingForm: once the report is gone, the state
    // is Idle.
    if (_isCreatingUserReport)
        return UserReportingState::CreatingUserReport;
    if (!Services::Online().Reports().HasReportInProgress())
        return UserReportingState::Idle;
    return _isSubmitting ? UserReportingState::SubmittingForm : UserReportingState::ShowingForm;
}

void UserReportManager::CreateUserReport()
{
    if (_isCreatingUserReport)
        return;
    _isCreatingUserReport = true;

    // The picture is taken before anything changes on screen, and without the tooltip of the button just pressed.
    Tooltip::HideTooltip_Static();
    const QImage screenshot = TakeScreenshot();

    online::BugReports& reports = Services::Online().Reports();
    reports.SetLatestScreenshot(EncodePng(screenshot));
    online::BugReport& report = reports.CreateReport();
    report.attachments.push_back(
        {.title = "Attachment", .fileName = "attachment.json", .type = "application/json", .content = "{}"});
    // When encoding failed, the stored picture is empty and the thumbnail is blanked, so the
    // player is not shown a picture that the report lacks.
    ShowThumbnail(reports.LatestScreenshot().isEmpty() ? QImage() : screenshot);

    // Must be reset before Refresh, or State would still answer CreatingUserReport and the form
    // would stay hidden.
    _isCreatingUserReport = false;
    Refresh();
}

void UserReportManager::SubmitUserReport()
{
    if (_isSubmitting)
        return;
    _isSubmitting = true;

    online::BugReports& reports = Services::Online().Reports();
    if (online::BugReport* report = reports.ReportInProgress()) {
        if (_summaryInput)
            report->summary = _summaryInput->property("text").toString();
        if (const QString category = SelectedCategory(); !category.isEmpty())
            report->dimensions["Category"] = category;
        if (_descriptionInput)
            report->description = _descriptionInput->property("text").toString();
    }
    Assign(_progressText, "text", FormatPercentage(0));
    Refresh();
    emit UserReportSubmitting();

    // The service may call back after this component is destroyed; the QPointer is null then and
    // both callbacks do nothing.
    const QPointer self(this);
    reports.Send(
        [self](double fraction) {
            if (self)
                Assign(self->_progressText, "text", FormatPercentage(fraction));
        },
        [self](bool wasSent) {
            if (self)
                self->OnSent(wasSent);
        });
}

void UserReportManager::ClearReport()
{
    Services::Online().Reports().Clear();
    Assign(_summaryInput, "text", QString());
    Assign(_descriptionInput, "text", QString());
    Assign(_categoryDropdown, "currentIndex", 0);
    Refresh();
}

void UserReportManager::OnCreate()
{
    Refresh();
}

void UserReportManager::OnEnable()
{
    _localeChanges = connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this,
                             &UserReportManager::ApplyLocalization);
    Refresh();
}

void UserReportManager::OnDisable()
{
    disconnect(_localeChanges);
    _isShowingError = false;
    Refresh();
}

void UserReportManager::ApplyLocalization()
{
    if (_categoryDropdown) {
        QStringList options = OptionsOf(*_categoryDropdown);
        const std::array keys{CategoryBugKey, CategoryPerformanceKey, CategorySuggestionKey};
        // Only entries that have both a key and an option are translated: of four options the
        // first three change and the fourth keeps its text.
        for (std::size_t i = 0; i < keys.size() && std::cmp_less(i, options.size()); ++i)
            options[static_cast<qsizetype>(i)] = LocalizationManager::GetString(keys[i]);
        _categoryDropdown->setProperty("options", options);
    }
    Assign(_summaryInput, "placeholderText", LocalizationManager::GetString(SummaryPlaceholderKey));
    Assign(_descriptionInput, "placeholderText", LocalizationManager::GetString(DescriptionPlaceholderKey));
    Assign(_reportTitle, "text", LocalizationManager::GetString(TitleKey));
    Assign(_submittingTitle, "text", LocalizationManager::GetString(SubmittingTitleKey));
    Assign(_errorText, "text", LocalizationManager::GetString(ErrorKey));
}

QString UserReportManager::SelectedCategory() const
{
    if (!_categoryDropdown)
        return {};
    const int index = _categoryDropdown->property("currentIndex").toInt();
    // Index 1 sends "Performance Issue" in any language; index 3 lies past CategoryValues and
    // sends the option's own text, and -1 yields an empty string.
    if (index >= 0 && std::cmp_less(index, CategoryValues.size()))
        return CategoryValues[static_cast<std::size_t>(index)];
    return OptionsOf(*_categoryDropdown).value(index);
}

void UserReportManager::ShowThumbnail(const QImage& screenshot)
{
    if (!_thumbnailViewer)
        return;
    Thumbnails().SetImage(screenshot);
    // The number at the end, 1 for the first picture and 2 for the next, makes the source differ
    // each time; with an unchanged source, QML would keep showing the earlier picture. The
    // provider ignores it.
    const QString source = QString("image://%1/%2").arg(kThumbnailProvider).arg(++_screenshotsTaken);
    _thumbnailViewer->setProperty("source", screenshot.isNull() ? QString() : source);
}

void UserReportManager::OnSent(bool wasSent)
{
    if (!wasSent) {
        // Without stopping the earlier run, a second failure 6 seconds after the first would lose
        // its popup after 4 seconds, when the first run's 10 seconds end.
        _errorDisplay.Stop();
        _errorDisplay = StartRoutine(ShowError());
    }
    ClearReport();
    _isSubmitting = false;
    Refresh();
}

Routine UserReportManager::ShowError()
{
    _isShowingError = true;
    Refresh();
    co_await Wait(ErrorDuration);
    _isShowingError = false;
    Refresh();
}

void UserReportManager::Refresh()
{
    const UserReportingState state = State();
    Assign(_userReportButton, "interactable", state == UserReportingState::Idle);
    if (_userReportForm)
        _userReportForm->setVisible(state == UserReportingState::ShowingForm);
    if (_submittingPopup)
        _submittingPopup->setVisible(state == UserReportingState::SubmittingForm);
    if (_errorPopup)
        _errorPopup->setVisible(_isShowingError);

    // Escape is bound only while the form is open, and an existing binding is kept, so repeated
    // calls do not register it again.
    if (state != UserReportingState::ShowingForm || !IsEnabled())
        _escapeKey.reset();
    else if (!_escapeKey)
        _escapeKey.emplace(Qt::Key_Escape, [this] { ClearReport(); });
}

} // namespace brimlet
