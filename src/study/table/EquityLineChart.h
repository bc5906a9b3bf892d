// The equity chart: the player's total equity before the first card and after each played card, labelled by card
// number. The scene draws it with Qt Quick Shapes from the paths that this model writes for the size at which the
// chart is seen.

#pragma once

#include "study/accounting/TransactionStatement.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace brimlet {

/// The values of the chart's horizontal grid lines: round steps of 1, 2 or 5 times a power of ten that enclose
/// every value and 0, at most `maxLines` of them.
std::vector<int> EquityGridLines(const std::vector<int>& values, int maxLines = 6);

class EquityLineChart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The table view keeps the chart.")
    Q_PROPERTY(QString title READ Title NOTIFY TitleChanged)
    Q_PROPERTY(int count READ Count NOTIFY Changed)
    Q_PROPERTY(QList<int> values READ Values NOTIFY Changed)
    Q_PROPERTY(QStringList labels READ Labels NOTIFY Changed)
    Q_PROPERTY(QList<int> gridLines READ GridLines NOTIFY Changed)

public:
    /// The total equity before the first card, the chart's first point, at card 0.
    static constexpr int kStartingEquity = 0;

    explicit EquityLineChart(QObject* parent = nullptr);

    /// Leaves the starting point alone.
    void InitChart();
    /// Shows the starting point and one point per statement. An empty history leaves the chart as it is.
    void RebuildFromHistory(const std::vector<TransactionStatement>& history);
    /// Adds the newest statement's point when the chart is one behind, and otherwise rebuilds.
    void AddLatestPoint(const std::vector<TransactionStatement>& history);

    QString Title() const;
    int Count() const { return static_cast<int>(_values.size()); }
    QList<int> Values() const { return _values; }
    QStringList Labels() const { return _labels; }
    QList<int> GridLines() const { return _gridLines; }

    /// Where a value stands in a plot of this height, the lowest grid line at the bottom.
    Q_INVOKABLE double YOf(int value, double height) const;
    Q_INVOKABLE double XOf(int index, double width) const;
    /// The line through every point, smooth without overshooting, as SVG path data; and the area below it.
    Q_INVOKABLE QString LinePath(double width, double height) const;
    Q_INVOKABLE QString AreaPath(double width, double height) const;
    /// Whether the x label of `index` is drawn, so that labels keep at least `spacing` apart in a plot this wide.
    Q_INVOKABLE bool ShowsLabel(int index, double width, double spacing) const;
    Q_INVOKABLE QString FormatAxis(int value) const;

signals:
    void Changed();
    void TitleChanged();

private:
    void Start();
    void Append(const TransactionStatement& statement);
    void Refresh();
    std::vector<QPointF> Points(double width, double height) const;

    QList<int> _values;
    QStringList _labels;
    QList<int> _gridLines;
};

} // namespace brimlet
