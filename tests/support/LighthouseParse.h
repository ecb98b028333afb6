#pragma once

// "The Lighthouse Keeper" (fixtures/scripts/lighthouse.fdx), the tests' two-page screenplay, as the
// screenplay XML parser reads it.

#include "support/TempDir.h"

#include "platform/util/parsers/XMLParsedScript.h"

#include <QFile>

#include <gtest/gtest.h>

inline ParsedScript lighthouseParse()
{
    QFile file(fixturePath(QStringLiteral("scripts/lighthouse.fdx")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    XMLParsedScript parser(file.readAll());
    parser.main();
    return parser.result();
}
