#pragma once

#include <QList>
#include <QString>

// Draws screenplay pages into a PDF as screenwriting programs print them: US Letter at 72 dpi, Courier 12 on
// 12-point lines, the first body line one inch from the top. Positions are in inches from the left page edge;
// rows count body lines from the top margin (row 0 is the first line).
class ScriptPdfWriter {
public:
    struct Item {
        double x = 0; // inches; the right edge when rightAligned
        double row = 0;
        QString text;
        bool rightAligned = false;
        double fontSize = 12;
        bool header = false; // set half an inch from the top, above the body
    };
    struct Page {
        QList<Item> items;
        QString waterMark; // large grey text across the page
    };

    // Adds to the last page (a first page is made when there is none).
    ScriptPdfWriter &text(double xInches, double row, const QString &text);
    ScriptPdfWriter &textRight(double rightInches, double row, const QString &text);
    ScriptPdfWriter &header(double xInches, const QString &text);
    ScriptPdfWriter &pageNumber(const QString &text); // top right, as "2."
    ScriptPdfWriter &waterMark(const QString &text);
    ScriptPdfWriter &newPage();

    // A scene heading with its number in both margins.
    ScriptPdfWriter &heading(double row, const QString &number, const QString &text);

    bool write(const QString &path) const;

    // A copy of a PDF enciphered with AES-256 (user and owner password), through libqpdf.
    static bool encrypt(const QString &in, const QString &out, const QString &userPassword,
                        const QString &ownerPassword);

private:
    QList<Page> pages_;
    Page &last();
};

// Standard screenplay indents, in inches from the left page edge.
namespace ScriptIndent {
constexpr double sceneNumberLeft = 0.75;
constexpr double action = 1.5;
constexpr double dialogue = 2.5;
constexpr double parenthetical = 3.1;
constexpr double character = 3.7;
constexpr double transitionRight = 7.5;
constexpr double sceneNumberRight = 7.4;
} // namespace ScriptIndent
