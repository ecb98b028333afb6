/*
 * Copies a PDF's pages out of Poppler once, in PdfText::load, as words with boxes plus running
 * text, and answers later searches from that copy. Words must match exactly, case and attached
 * punctuation included, and the first match in Poppler's word order wins. A load that fails at
 * some page keeps the pages before it beside the error, so having pages does not prove success.
 */
#include "support/PdfText.h"

#include <QRegularExpression>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>

std::optional<PdfWord> PdfPage::findWord(const QString &word) const
{
    for (const PdfWord &w : words) {
        if (w.text == word)
            return w;
    }
    return std::nullopt;
}

QList<PdfWord> PdfPage::findAllWords(const QString &word) const
{
    QList<PdfWord> found;
    for (const PdfWord &w : words) {
        if (w.text == word)
            found << w;
    }
    return found;
}

std::optional<PdfWord> PdfPage::findPhrase(const QString &phrase) const
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList parts = phrase.split(space, Qt::SkipEmptyParts);
    // With no parts, the loop below would match at once and read words[0], even on a page without
    // words.
    if (parts.isEmpty())
        return std::nullopt;
    // With 5 words and a phrase of 2, i ends at 3, so words[i + j] stays in range.
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        bool match = true;
        for (qsizetype j = 0; j < parts.size() && match; ++j)
            match = words[i + j].text == parts[j];
        if (!match)
            continue;
        // The text is the phrase as given, its spacing kept; the box grows to cover each matched
        // word, so a phrase broken over two lines spans both.
        PdfWord result{phrase, words[i].box};
        for (qsizetype j = 1; j < parts.size(); ++j)
            result.box = result.box.united(words[i + j].box);
        return result;
    }
    return std::nullopt;
}

QString PdfPage::wordsJoined() const
{
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    return texts.join(QLatin1Char(' '));
}

PdfText PdfText::load(const QString &path)
{
    PdfText result;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document) {
        result.error_ = QStringLiteral("cannot open PDF %1").arg(path);
        return result;
    }
    if (document->isLocked()) {
        result.error_ = QStringLiteral("PDF %1 is locked").arg(path);
        return result;
    }
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        PdfPage out;
        if (!page) {
            result.error_ = QStringLiteral("cannot read page %1 of %2").arg(i + 1).arg(path);
            return result;
        }
        out.size = page->pageSizeF();
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
            out.words << PdfWord{box->text(), box->boundingBox()};
        // A null rectangle asks Poppler for the whole page's text.
        out.text = page->text(QRectF());
        result.pages_ << out;
    }
    return result;
}

PdfPage PdfText::page(int index) const
{
    // The -1 of a failed pageOfWord lands here too and gives a default page.
    if (index < 0 || index >= pages_.size())
        return {};
    return pages_[index];
}

int PdfText::pageOfWord(const QString &word) const
{
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        if (pages_[i].findWord(word))
            return int(i);
    }
    return -1;
}

std::optional<PdfWord> PdfText::findWord(const QString &word, int *pageIndex) const
{
    const int index = pageOfWord(word);
    // Written before the check below, so a word not found sets it to -1.
    if (pageIndex)
        *pageIndex = index;
    if (index < 0)
        return std::nullopt;
    return pages_[index].findWord(word);
}
