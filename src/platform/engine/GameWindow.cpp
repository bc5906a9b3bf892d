#include "platform/engine/GameWindow.h"

#include "platform/engine/Engine.h"
#include "platform/engine/KeyBinding.h"

#include <QJSEngine>
#include <QQuickItem>

#include <algorithm>
#include <utility>

namespace brimlet {
namespace {

// The key left of 1 is found by its place, since Czech and German keyboards have no backquote there.
Qt::Key KeyOf(const QKeyEvent& event)
{
#ifdef Q_OS_LINUX
    constexpr quint32 kScanCodeLeftOfOne = 49;
    if (event.nativeScanCode() == kScanCodeLeftOfOne)
        return Qt::Key_QuoteLeft;
#endif
    return static_cast<Qt::Key>(event.key());
}

void CollectItemsAt(QQuickItem* item, QPointF point, QList<QQuickItem*>& backToFront)
{
    const bool isHit = item->contains(item->mapFromScene(point));
    if (!item->isVisible() || (item->clip() && !isHit))
        return;

    QList<QQuickItem*> children = item->childItems();
    std::ranges::stable_sort(children, {}, &QQuickItem::z);
    const auto firstInFront = std::ranges::lower_bound(children, 0, {}, &QQuickItem::z);
    const auto collect = [&](QQuickItem* child) { CollectItemsAt(child, point, backToFront); };

    std::for_each(children.begin(), firstInFront, collect);
    if (isHit)
        backToFront.append(item);
    std::for_each(firstInFront, children.end(), collect);
}

/// Children first, as a column's size follows theirs.
void Polish(QQuickItem& item)
{
    for (QQuickItem* child : item.childItems())
        Polish(*child);
    item.ensurePolished();
}

} // namespace

GameWindow& GameWindow::Instance()
{
    return Engine::Instance().Window();
}

GameWindow* GameWindow::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&Instance(), QJSEngine::CppOwnership);
    return &Instance();
}

QSize GameWindow::OpeningSize(QSize available)
{
    // Room for a title bar and borders, which are not known before the window is shown.
    constexpr QSize kFrame{16, 64};
    const QSize room = (available - kFrame).expandedTo(kDesignSize / 2);
    return kDesignSize.boundedTo(room) == kDesignSize ? kDesignSize : kDesignSize.scaled(room, Qt::KeepAspectRatio);
}

GameWindow::GameWindow(QSize size) : _stage(new QQuickItem(contentItem()))
{
    _stage->setTransformOrigin(QQuickItem::TopLeft);
    setMinimumSize(kDesignSize / 2);
    resize(size);
    FitStage();
}

double GameWindow::StageScale() const
{
    return _stage->scale();
}

bool GameWindow::IsFullscreen() const
{
    return _keepsSize ? _isNotedFullscreen : windowStates().testFlag(Qt::WindowFullScreen);
}

void GameWindow::SetFullscreen(bool isFullscreen)
{
    _isNotedFullscreen = isFullscreen;
    if (!_keepsSize)
        setWindowStates(windowStates().setFlag(Qt::WindowFullScreen, isFullscreen));
}

QList<QQuickItem*> GameWindow::ItemsAt(QPointF point) const
{
    QList<QQuickItem*> items;
    CollectItemsAt(_stage, point, items);
    std::ranges::reverse(items);
    return items;
}

void GameWindow::PlaceAll()
{
    Polish(*contentItem());
}

bool GameWindow::event(QEvent* event)
{
    if (event->isPointerEvent() || event->type() == QEvent::Leave)
        emit PointerEvent(event);
    else if (event->type() == QEvent::Resize)
        FitStage();
    return QQuickWindow::event(event);
}

void GameWindow::keyPressEvent(QKeyEvent* event)
{
    // An item that hid with the keyboard would keep it: a hidden field would take what is typed, and Tab would find
    // nothing after it. Tab goes on from where it was; any other key goes to the first shown item that holds the
    // keyboard, or to the window, so that it clicks nothing unseen.
    if (QQuickItem* focused = activeFocusItem(); focused && !focused->isVisible()) {
        const bool isTab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        const bool forward = event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier);
        QQuickItem* next = isTab ? focused->nextItemInFocusChain(forward) : nullptr;
        if (next && next != focused && next->isVisible()) {
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            event->accept();
            return;
        }
        DropHiddenFocus();
    }
    event->ignore();
    QQuickWindow::keyPressEvent(event);
    if (!event->isAccepted() && !event->isAutoRepeat())
        event->setAccepted(KeyBinding::Dispatch(KeyOf(*event)));
}

void GameWindow::DropHiddenFocus()
{
    // Each item let go hands the keyboard to its focus scope, which may be hidden too.
    for (QQuickItem* focused = activeFocusItem(); focused && focused != contentItem() && !focused->isVisible();) {
        focused->setFocus(false);
        if (std::exchange(focused, activeFocusItem()) == focused)
            break;
    }
}

void GameWindow::FitStage()
{
    if (size().isEmpty())
        return;
    const double scale = std::min(1.0 * width() / kDesignSize.width(), 1.0 * height() / kDesignSize.height());
    _stage->setScale(scale);
    _stage->setSize(QSizeF(size()) / scale);
    emit StageScaleChanged();
}

} // namespace brimlet
