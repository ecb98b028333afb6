#pragma once

#include "platform/data/Record.h"
#include "reports/ReportLayoutRow.h"

class KorvaneReportStyleField;
class Production;
class Scene;
class ScriptRevision;

// Turns a breakdown layout into printable rows, one per scene: the layout's fields placed and stretched to
// the page width, then filled with the scene's values, grown where a value wraps, with empty lines removed
// and the row covering every field. The rows draw as take rows do (BaseReport::drawCompleteClip), each value
// in its colour.
class BreakdownReportUtilities {
public:
    // buildView:forKorvaneReportStyle:reportStyleFields:inWidth:
    static void buildView(ReportLayoutRow &row, const RecordList<KorvaneReportStyleField> &fields, int width);
    // fillInReportView:withScene:allScenes:withReportStyleFields:production:currentScriptRevision:
    // The scene before `scene` in `allScenes` is its previous scene; a scene not in the list has none.
    static void fillInReportView(ReportLayoutRow &row, const Scene &scene, const RecordList<Scene> &allScenes,
                                 const RecordList<KorvaneReportStyleField> &fields, Production &production,
                                 const ScriptRevision *currentScriptRevision);
    // fillInTextFromScene:allScenes:inBreakdownField:withKorvaneReportStyleField:production:
    // currentScriptRevision:
    static void fillInText(const Scene &scene, const RecordList<Scene> &allScenes,
                           ReportLayoutRowField &field, qint64 fieldType, Production &production,
                           const ScriptRevision *currentScriptRevision);
};
