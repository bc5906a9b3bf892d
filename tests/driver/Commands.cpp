/*
 * Turns one line of text into an action on the running game and a JSON answer to it. RunCommand
 * takes the first word, looks it up in a fixed table and hands the rest of the line, unparsed, to
 * one handler. The handlers find their targets through Inspection, then send synthetic input to
 * the game window, read state or move the clock. They answer through Done or Failed, so the caller
 * can tell success from refusal by the "ok" field. They keep nothing between calls; a command sees
 * whatever the earlier ones did to the game.
 */
#include "driver/Commands.h"

#include "driver/Inspection.h"
#include "driver/QuizInspection.h"
#include "driver/StudyInspection.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "platform/engine/Engine.h"

#include <QJsonArray>
#include <QKeySequence>
#include <QQmlProperty>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <cmath>
#include <map>

namespace brimlet {
namespace {

QJsonObject Done(QJsonObject answer = {})
{
    // Set last, so that an "ok" already among the given fields is overwritten.
    answer["ok"] = true;
    return answer;
}

QJsonObject Failed(const QString& error)
{
    return {{"ok", false}, {"error", error}};
}

QJsonObject List(const QString&)
{
    QJsonArray items;
    for (const QQuickItem* item : Inspection::ShownItems()) {
        // The rectangle is in scene coordinates, so it includes the position and scale of the
        // parents and changes while any of them moves.
        const QRectF rect = item->mapRectToScene({{}, item->size()});
        items.append(QJsonObject{{"name", item->objectName()},
                                 {"text", Inspection::TextOf(*item)},
                                 {"clickable", !Inspection::ObstacleTo(*item)},
                                 {"rect", QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()}}});
    }
    return Done({{"scene", SceneManager::Instance().ActiveScene()}, {"items", items}});
}

QJsonObject Hover(const QString& name)
{
    const QQuickItem* item = Inspection::ShownItem(name);
    if (!item)
        return Failed(name + " is not shown");
    QTest::mouseMove(&GameWindow::Instance(), Inspection::CentreOf(*item));
    return Done();
}

QJsonObject Click(const QString& name)
{
    const QQuickItem* item = Inspection::ShownItem(name);
    if (!item)
        return Failed(name + " is not shown");
    // Checked before any event is sent, so a refused click leaves the pointer where it was. The
    // obstacle is worded to follow the name, as in "StartGame is disabled".
    if (const auto obstacle = Inspection::ObstacleTo(*item))
        return Failed(name + ' ' + *obstacle);

    const QPoint centre = Inspection::CentreOf(*item);
    QTest::mouseMove(&GameWindow::Instance(), centre);
    QTest::mouseClick(&GameWindow::Instance(), Qt::LeftButton, {}, centre);
    return Done();
}

QJsonObject Type(const QString& text)
{
    // Going by code points keeps a character outside the basic plane in one key event instead of
    // two surrogate halves. Qt's key codes for letters are those of the capitals, so "a" is sent
    // as Key_A with the text "a"; the text alone carries the case.
    for (const char32_t character : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, &GameWindow::Instance(), static_cast<Qt::Key>(QChar::toUpper(character)),
                            QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
    return Done();
}

QJsonObject Key(const QString& name)
{
    const QKeySequence keys(name, QKeySequence::PortableText);
    // A sequence can hold several chords or none: "Ctrl+K, Ctrl+C" counts two and an empty name
    // counts zero, and both are refused.
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown)
        return Failed("there is no key " + name);
    QTest::keyClick(&GameWindow::Instance(), keys[0].key(), keys[0].keyboardModifiers());
    return Done();
}

QJsonObject Get(const QString& nameAndProperty)
{
    // The last space divides name from property, so names may contain spaces: "my button width"
    // gives "my button" and "width". Without a space the name comes out empty, which AnyObject
    // answers with null.
    const QString name = nameAndProperty.section(' ', 0, -2);
    QObject* object = Inspection::AnyObject(name);
    if (!object)
        return Failed("nothing is named " + name);
    const QQmlProperty property(object, nameAndProperty.section(' ', -1));
    if (!property.isProperty())
        return Failed(name + " has no such property");
    const QVariant value = property.read();
    // A point, such as where an arrow starts, as [x, y] in its item's parent.
    if (value.typeId() == QMetaType::QPointF)
        return Done({{"value", QJsonArray{value.toPointF().x(), value.toPointF().y()}}});
    return Done({{"value", QJsonValue::fromVariant(value)}});
}

QJsonObject Advance(const QString& amount)
{
    bool isNumber = false;
    const double seconds = amount.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(seconds) || seconds < 0)
        return Failed(amount + " is not a number of seconds");
    Clock::Instance().Advance(Seconds(seconds));
    return Done();
}

QJsonObject Shot(const QString& file)
{
    return GameWindow::Instance().grabWindow().save(file, "PNG") ? Done() : Failed("could not write " + file);
}

/// Goes to a scene as a menu's button does, for the ways in that the menu does not offer yet.
QJsonObject Open(const QString& scene)
{
    CoffeeBeanTransition* transition = CoffeeBeanTransition::Instance();
    if (!transition)
        return Failed("there is no way to another scene now");
    transition->TransitionToScene(scene);
    return Done();
}

QJsonObject Study(const QString&)
{
    return Done({{"study", StudyState()}});
}

QJsonObject Hostile(const QString&)
{
    const QJsonObject result = SendHostileCalls();
    // An "error" field decides the outcome here; otherwise the result's own fields are passed on
    // beside "ok".
    return result.contains("error") ? Failed(result["error"].toString()) : Done(result);
}

QJsonObject Quiz(const QString&)
{
    return Done({{"quiz", QuizState()}});
}

QJsonObject QuizHostile(const QString&)
{
    const QJsonObject result = SendHostileAnswers();
    return result.contains("error") ? Failed(result["error"].toString()) : Done(result);
}

QJsonObject Quit(const QString&)
{
    Engine::Quit();
    return Done();
}

} // namespace

QJsonObject RunCommand(const QString& line)
{
    static const std::map<QString, QJsonObject (*)(const QString&)> commands{
        {"list", List},       {"hover", Hover},
        {"click", Click},     {"type", Type},
        {"key", Key},         {"get", Get},
        {"advance", Advance}, {"shot", Shot},
        {"open", Open},       {"quit", Quit},
        {"study", Study},     {"hostile", Hostile},
        {"quiz", Quiz},       {"quizHostile", QuizHostile}};

    const QString verb = line.section(' ', 0, 0);
    // For "click my button" the handler gets "my button", and for a bare "list" an empty string.
    // An empty line has an empty verb and is refused like an unknown one.
    const auto command = commands.find(verb);
    return command == commands.end() ? Failed("there is no command " + verb) : command->second(line.section(' ', 1));
}

} // namespace brimlet
