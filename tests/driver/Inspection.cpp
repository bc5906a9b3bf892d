/*
 * Examines the tree of items on the game window's stage to tell what a player could see and click.
 * ShownItems has the layout brought up to date and then walks down from the stage, and the
 * searches by name start from its result. ObstacleTo works the other way round: it asks the window
 * what lies under an item's centre and works out which of those items would take a click. The
 * pointers handed out belong to the live tree, so they should be used before the game runs on.
 */
#include "driver/Inspection.h"

#include "platform/engine/GameWindow.h"

#include <algorithm>

namespace brimlet::Inspection {
namespace {

bool IsShown(const QQuickItem& item)
{
    return item.isVisible() && item.opacity() > 0;
}

void CollectShown(QQuickItem& item, QList<QQuickItem*>& found)
{
    // Leaves out the whole branch, because an item's opacity is its own value: a child with
    // opacity 1 below a parent with 0 is invisible all the same.
    if (!IsShown(item))
        return;

    if (!item.objectName().isEmpty())
        found.append(&item);
    for (QQuickItem* child : item.childItems())
        CollectShown(*child, found);
}

QObject* FindBelow(QQuickItem& item, const QString& name)
{
    if (item.objectName() == name)
        return &item;
    for (QQuickItem* child : item.childItems()) {
        if (QObject* found = FindBelow(*child, name))
            return found;
    }
    // Reaches children that are not visual items, such as a timer. Direct children are enough, as
    // the recursion above has already been through the child items.
    return item.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
}

bool HasHandler(const QQuickItem& item, const char* type)
{
    // Compares class names because the Qt Quick handler classes are not part of the public C++
    // interface.
    return std::ranges::any_of(item.children(), [type](const QObject* child) { return child->inherits(type); });
}

bool TakesClicks(const QQuickItem* item)
{
    if (!item->isEnabled() || !item->acceptedMouseButtons().testFlag(Qt::LeftButton))
        return false;
    const auto isA = [item](const char* type) { return item->inherits(type); };
    if (HasHandler(*item, "QQuickTapHandler") ||
        std::ranges::any_of(std::array{"QQuickControl", "QQuickMouseArea", "QQuickTextInput", "QQuickTextEdit"}, isA))
        return true;

    // A text asks for clicks in case it holds a link, and so does an item with any handler; both then pass them on.
    return !isA("QQuickText") && !HasHandler(*item, "QQuickPointerHandler");
}

QString NearestName(const QQuickItem* item)
{
    // Climbs to the closest ancestor with a name, so that a nameless background is reported as the
    // panel it belongs to.
    while (item->objectName().isEmpty() && item->parentItem())
        item = item->parentItem();
    return item->objectName().isEmpty() ? "an item without a name" : item->objectName();
}

} // namespace

QList<QQuickItem*> ShownItems()
{
    // Columns and layouts otherwise wait for the next picture to place their children.
    GameWindow::Instance().PlaceAll();
    QList<QQuickItem*> found;
    CollectShown(*GameWindow::Instance().Stage(), found);
    return found;
}

QQuickItem* ShownItem(const QString& name)
{
    QList<QQuickItem*> items = ShownItems();
    items.removeIf([&](const QQuickItem* item) { return item->objectName() != name; });
    // Several items may share a name; one that can be clicked is preferred to an earlier one that
    // cannot. With no match, value(0) gives null.
    const auto clickable = std::ranges::find_if(items, [](const QQuickItem* item) { return !ObstacleTo(*item); });
    return clickable != items.end() ? *clickable : items.value(0);
}

QObject* AnyObject(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    QQuickItem* shown = ShownItem(name);
    return shown ? shown : FindBelow(*GameWindow::Instance().Stage(), name);
}

QString TextOf(const QQuickItem& item)
{
    // An item with a text property answers with it even when it is empty. Others join the texts of
    // their shown children, so "Play" above "2 players" gives two lines.
    if (const QVariant text = item.property("text"); text.isValid())
        return text.toString();

    QStringList texts;
    for (const QQuickItem* child : item.childItems()) {
        if (IsShown(*child))
            texts.append(TextOf(*child));
    }
    texts.removeAll(QString());
    return texts.join('\n');
}

QPoint CentreOf(const QQuickItem& item)
{
    return item.mapToScene({item.width() / 2, item.height() / 2}).toPoint();
}

std::optional<QString> ObstacleTo(const QQuickItem& item)
{
    if (!item.isEnabled())
        return "is disabled";

    const GameWindow& window = GameWindow::Instance();
    const QList<QQuickItem*> items = window.ItemsAt(CentreOf(item));
    if (!QRect({}, window.size()).contains(CentreOf(item)) || !items.contains(&item))
        return "is out of sight";

    // Descendants count as the item itself, since a button often leaves its clicks to a mouse area
    // inside it.
    const auto isOwn = [&](const QQuickItem* other) { return other == &item || item.isAncestorOf(other); };
    if (std::ranges::none_of(items, [&](const QQuickItem* other) { return isOwn(other) && TakesClicks(other); }))
        return "takes no clicks";
    // The first item that takes clicks is treated as the receiver, which relies on the list
    // running from front to back. The check above has made sure that there is one, so the iterator
    // can be dereferenced.
    if (const QQuickItem* receiver = *std::ranges::find_if(items, TakesClicks); !isOwn(receiver))
        return "is covered by " + NearestName(receiver);
    return std::nullopt;
}

} // namespace brimlet::Inspection
