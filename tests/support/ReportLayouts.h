#pragma once

// Report layouts and take photos made for tests through the record layer.

#include "support/ProductionBuilder.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterReportSetting.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

#include <array>
#include <memory>

// A layout field (type, left, top, width) kept in memory only.
inline std::shared_ptr<KorvaneReportStyleField> layoutField(int type, int left, int top, int width)
{
    auto f = std::make_shared<KorvaneReportStyleField>();
    f->setFieldType(type);
    f->setPositionLeft(left);
    f->setPositionTop(top);
    f->setWidth(width);
    return f;
}

// A layout of the production with fields (type, left, top, width): take rows (type 2) or breakdown rows (1).
inline std::shared_ptr<KorvaneReportStyle> insertReportLayout(ProductionBuilder &b,
                                                              const QList<std::array<int, 4>> &fields,
                                                              qint64 layoutType = 2,
                                                              const QString &title = QStringLiteral("Layout"))
{
    auto style = b.insert<KorvaneReportStyle>([&](KorvaneReportStyle &s) {
        s.setTitle(title);
        s.setReportStyleType(layoutType);
        s.setWidth(735);
    });
    for (const auto &f : fields)
        b.insert<KorvaneReportStyleField>([&](KorvaneReportStyleField &r) {
            r.setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
            r.setFieldType(f[0]);
            r.setPositionLeft(f[1]);
            r.setPositionTop(f[2]);
            r.setWidth(f[3]);
        });
    return style;
}

// A photo of one colour, as the JPEG data a take photo holds.
inline QByteArray jpegPhoto(const QColor &colour, int width = 160, int height = 120)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return jpeg;
}

// Report settings of Letter paper with every margin `inches` wide, as the master file keeps them.
inline std::shared_ptr<MasterReportSetting> letterReportSettings(double inches = 0.5)
{
    auto settings = std::make_shared<MasterReportSetting>();
    PrintInfo info;
    info.setPaperSize(PrintInfo::letterPaperSize());
    settings->setPrinterSettings(info.archive());
    settings->setTopMargin(inches);
    settings->setBottomMargin(inches);
    settings->setLeftMargin(inches);
    settings->setRightMargin(inches);
    return settings;
}
