#include "study/table/EquityLineChart.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/NumberAnimator.h"

#include <algorithm>
#include <cmath>

namespace brimlet {

std::vector<int> EquityGridLines(const std::vector<int>& values, int maxLines)
{
    qint64 low = 0;
    qint64 high = 0;
    for (const int value : values) {
        low = std::min<qint64>(low, value);
        high = std::max<qint64>(high, value);
    }
    if (high - low < 1000)
        high = low + 1000;

    // The smallest round step that fits every value between at most maxLines lines.
    const auto floorDiv = [](qint64 v, qint64 d) { return v >= 0 ? v / d : -((-v + d - 1) / d); };
    for (qint64 decade = 1;; decade *= 10) {
        for (const qint64 step : {decade, 2 * decade, 5 * decade}) {
            const qint64 first = floorDiv(low, step);
            const qint64 last = -floorDiv(-high, step);
            if (last - first + 1 > maxLines)
                continue;
            std::vector<int> lines;
            for (qint64 line = first; line <= last; ++line)
                lines.push_back(static_cast<int>(line * step));
            return lines;
        }
    }
}

EquityLineChart::EquityLineChart(QObject* parent) : QObject(parent)
{
    connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this,
            &EquityLineChart::TitleChanged);
    InitChart();
}

QString EquityLineChart::Title() const
{
    return LocalizationManager::GetString("EquityChartTitleLabel");
}

void EquityLineChart::InitChart()
{
    Start();
    Refresh();
}

void EquityLineChart::Start()
{
    // Every game's books open empty: the first card's change is seen against the nothing before it.
    _values = {kStartingEquity};
    _labels = {QStringLiteral("0")};
}

void EquityLineChart::RebuildFromHistory(const std::vector<TransactionStatement>& history)
{
    if (history.empty())
        return;
    Start();
    for (const TransactionStatement& statement : history)
        Append(statement);
    Refresh();
}

void EquityLineChart::AddLatestPoint(const std::vector<TransactionStatement>& history)
{
    if (history.empty())
        return;
    if (static_cast<std::size_t>(_values.size()) != history.size()) {
        RebuildFromHistory(history);
        return;
    }
    Append(history.back());
    Refresh();
}

void EquityLineChart::Append(const TransactionStatement& statement)
{
    _values.append(statement.EquitySnapshot);
    _labels.append(QString::number(statement.RoundNumber));
}

void EquityLineChart::Refresh()
{
    const std::vector<int> lines = EquityGridLines({_values.begin(), _values.end()});
    _gridLines = QList<int>(lines.begin(), lines.end());
    emit Changed();
}

double EquityLineChart::YOf(int value, double height) const
{
    const double bottom = _gridLines.front();
    const double top = _gridLines.back();
    return height * (top - value) / (top - bottom);
}

double EquityLineChart::XOf(int index, double width) const
{
    return _values.size() < 2 ? width / 2 : width * index / (_values.size() - 1);
}

std::vector<QPointF> EquityLineChart::Points(double width, double height) const
{
    std::vector<QPointF> points;
    points.reserve(_values.size());
    for (int i = 0; i < _values.size(); ++i)
        points.emplace_back(XOf(i, width), YOf(_values[i], height));
    return points;
}

QString EquityLineChart::LinePath(double width, double height) const
{
    const std::vector<QPointF> p = Points(width, height);
    if (p.empty())
        return {};
    const auto n = p.size();
    QString path = QString("M %1 %2").arg(p[0].x()).arg(p[0].y());
    if (n == 1)
        return path + QString(" L %1 %2").arg(p[0].x() + 0.01).arg(p[0].y());

    // Monotone tangents keep the curve from swinging past a point, so a flat stretch stays flat.
    std::vector<double> slope(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        slope[i] = (p[i + 1].y() - p[i].y()) / (p[i + 1].x() - p[i].x());
    std::vector<double> tangent(n);
    tangent[0] = slope[0];
    tangent[n - 1] = slope[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i)
        tangent[i] = slope[i - 1] * slope[i] <= 0 ? 0 : 2 / (1 / slope[i - 1] + 1 / slope[i]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double third = (p[i + 1].x() - p[i].x()) / 3;
        path += QString(" C %1 %2 %3 %4 %5 %6")
                    .arg(p[i].x() + third)
                    .arg(p[i].y() + tangent[i] * third)
                    .arg(p[i + 1].x() - third)
                    .arg(p[i + 1].y() - tangent[i + 1] * third)
                    .arg(p[i + 1].x())
                    .arg(p[i + 1].y());
    }
    return path;
}

QString EquityLineChart::AreaPath(double width, double height) const
{
    if (_values.size() < 2)
        return {};
    const double base = YOf(std::clamp(0, _gridLines.front(), _gridLines.back()), height);
    return LinePath(width, height) + QString(" L %1 %2 L %3 %2 Z").arg(XOf(Count() - 1, width)).arg(base).arg(0);
}

bool EquityLineChart::ShowsLabel(int index, double width, double spacing) const
{
    if (_values.size() < 2)
        return true;
    const double gap = width / (_values.size() - 1);
    const int every = std::max(1, static_cast<int>(std::ceil(spacing / gap)));
    return index % every == 0;
}

QString EquityLineChart::FormatAxis(int value) const
{
    return NumberAnimator::FormatMoney(value);
}

} // namespace brimlet
