#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

// One word on a PDF page: its text and its bounding box in points, origin at the page's top left, y down.
struct PdfWord {
    QString text;
    QRectF box;
};

// One page of a PDF: its size in points and its words in reading order.
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
    QString text; // the page's text as the reader lays it out (lines end with newlines)

    // The first word equal to `word` (case-sensitive), if any.
    std::optional<PdfWord> findWord(const QString &word) const;
    // Every word equal to `word`.
    QList<PdfWord> findAllWords(const QString &word) const;
    // The first run of consecutive words equal to the words of `phrase` (split on white space); the box
    // returned spans them all.
    std::optional<PdfWord> findPhrase(const QString &phrase) const;
    // The words joined with single spaces, in reading order.
    QString wordsJoined() const;
};

// A PDF read back with Poppler, for tests of what we print.
class PdfText {
public:
    // Reads `path`. On failure isValid() is false and error() says why.
    static PdfText load(const QString &path);

    bool isValid() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    int pageCount() const { return int(pages_.size()); }
    const QList<PdfPage> &pages() const { return pages_; }
    // The page at `index` (0 first); an empty page when out of range.
    PdfPage page(int index) const;

    // The first page (0 first) holding `word`, or -1.
    int pageOfWord(const QString &word) const;
    // The first occurrence of `word` on any page; `pageIndex` receives its page when given.
    std::optional<PdfWord> findWord(const QString &word, int *pageIndex = nullptr) const;

private:
    QList<PdfPage> pages_;
    QString error_;
};
