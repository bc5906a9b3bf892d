// Shows one short message at a time in a coloured band. A new toast replaces the one showing.

#pragma once

#include "platform/engine/Singleton.h"
#include "platform/engine/Time.h"

#include <QQuickItem>

namespace brimlet {

class ToastManager : public brimlet::Component, public Singleton<ToastManager> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* panelGroup MEMBER _panelGroup)
    Q_PROPERTY(double fadeInDuration MEMBER _fadeInDuration)
    Q_PROPERTY(double fadeOutDuration MEMBER _fadeOutDuration)
    Q_PROPERTY(double defaultDuration MEMBER _defaultDuration)
    Q_PROPERTY(QString message MEMBER _message NOTIFY Shown)
    Q_PROPERTY(ToastType type MEMBER _type NOTIFY Shown)
    /// The scene beneath, whose layout decides where the band stands.
    Q_PROPERTY(QString scene READ Scene NOTIFY SceneChanged)

public:
    enum class ToastType { Info, Success, Error, Warning };
    Q_ENUM(ToastType)

    /// A negative duration means the default one.
    static void Show(const QString& message, ToastType type = ToastType::Info, Seconds duration = -1s);
    static void ShowSuccess(const QString& message) { Show(message, ToastType::Success); }
    static void ShowError(const QString& message) { Show(message, ToastType::Error, 3.5s); }
    static void ShowWarning(const QString& message) { Show(message, ToastType::Warning); }

    QString Scene() const;

signals:
    void Shown();
    void SceneChanged();

protected:
    void OnCreate() override;

private:
    void ShowInternal(const QString& message, ToastType type, Seconds duration);

    QPointer<QQuickItem> _panelGroup;
    double _fadeInDuration = 0.18;
    double _fadeOutDuration = 0.28;
    double _defaultDuration = 2.5; ///< Fully shown, between the fades.
    QString _message;
    ToastType _type = ToastType::Info;
};

} // namespace brimlet
