// The volumes of the groups that sounds play in, by name and in decibels.

#pragma once

#include <QHash>
#include <QObject>

#include <cmath>

namespace brimlet {

class AudioMixer : public QObject {
    Q_OBJECT

public:
    float Decibels(const QString& parameter) const { return _decibels.value(parameter); }
    float Gain(const QString& parameter) const { return std::pow(10.F, Decibels(parameter) / 20); }

    void SetDecibels(const QString& parameter, float decibels)
    {
        _decibels[parameter] = decibels;
        emit Changed();
    }

signals:
    void Changed();

private:
    QHash<QString, float> _decibels;
};

} // namespace brimlet
