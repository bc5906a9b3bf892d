// Renders SVG pictures side by side with the renderer that the game uses, so that they can be judged at a glance.

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// Lays the pictures named on the command line out in a grid, row by row, and saves it as one
// image. main() works out the size of the sheet from the number of pictures and columns, then has
// DrawCell() fill one cell after another through a shared painter. A picture that cannot be read
// leaves its cell empty above the caption and does not stop the others, but it turns the exit code
// to 1.
constexpr int kGap = 12;
constexpr int kCaptionHeight = 22;

bool DrawCell(QPainter& painter, const QString& path, const QRect& cell)
{
    QSvgRenderer picture(path);
    picture.setAspectRatioMode(Qt::KeepAspectRatio);
    picture.render(&painter, cell);
    painter.drawText(QRect(cell.left(), cell.bottom(), cell.width(), kCaptionHeight), Qt::AlignCenter,
                     QFileInfo(path).completeBaseName());
    return picture.isValid();
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, which picks its platform then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{"columns", "Pictures in a row.", "count", "4"},
                       {"width", "Width of one picture.", "pixels", "360"},
                       {"background", "Colour of the sheet.", "colour", "#efe2cc"}});
    parser.addPositionalArgument("sheet", "The PNG file to write.");
    parser.addPositionalArgument("pictures", "The SVG files to draw.", "pictures...");
    parser.process(application);

    QStringList pictures = parser.positionalArguments();
    if (pictures.size() < 2)
        parser.showHelp(1);
    const QString output = pictures.takeFirst();

    const int count = static_cast<int>(pictures.size());
    // Zero or text that is no number becomes 1 column, and more columns than pictures shrink to
    // the count, which the check above keeps at 1 or more.
    const int columns = std::clamp(parser.value("columns").toInt(), 1, count);
    // Rounds up, so 5 pictures in 4 columns take (5 + 3) / 4 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    const int width = parser.value("width").toInt();
    const QSize cell(width, width * 2 / 3);
    // The step from one cell to the next: a width of 360 gives cells of 360 x 240 and a pitch of
    // 372 x 274, so the fifth picture of four columns starts at (12, 286).
    const QSize pitch = cell + QSize(kGap, kGap + kCaptionHeight);

    QImage sheet(columns * pitch.width() + kGap, rows * pitch.height() + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(parser.value("background")));
    QPainter painter(&sheet);
    painter.setFont(QFont("Lato", 11));

    bool allValid = true;
    for (int i = 0; i < count; ++i) {
        const QPoint corner(kGap + i % columns * pitch.width(), kGap + i / columns * pitch.height());
        allValid &= DrawCell(painter, pictures[i], QRect(corner, cell));
    }
    painter.end();
    // Saving comes first in the condition, so the sheet is written even when a picture was
    // invalid.
    return sheet.save(output) && allValid ? 0 : 1;
}
