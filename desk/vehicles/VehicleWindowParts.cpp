/*
 * Builds the pieces both vehicle windows share: one fixed sans-serif face, plain-text labels and
 * push buttons created as children of a given parent and placed in twips through ui::placeTwips,
 * and a label text setter that shrinks the face until the text fits.
 */
#include "VehicleWindowParts.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "Twips.h"

namespace tally::desk {

void useVehicleWindowFont(QWidget& window) {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSizeF(8.25);
    window.setFont(face);
}

QLabel* plainLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top, double width,
                   double height) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Any height above 300 twips counts as more than one line, so only the taller captions wrap.
    label->setWordWrap(height > 300);
    ui::placeTwips(*label, left, top, width, height);
    return label;
}

void setFittingText(QLabel& label, const QString& text) {
    constexpr double kSmallestPoints = 5;
    // Starts from the parent's face, not the label's own, so a label shrunk for long text grows
    // back for shorter text; it steps down half a point at a time and stops at 5 points even if
    // the text still overflows.
    QFont font = label.parentWidget() ? label.parentWidget()->font() : label.font();
    const int room = label.contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label.setFont(font);
    label.setText(text);
}

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                           double width, double height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    ui::placeTwips(*button, left, top, width, height);
    return button;
}

}  // namespace tally::desk
