#pragma once

#include <QString>
#include <memory>

class DepartmentParticipantTitle;
class Production;

// A title typed into a title box that is not one of its department's titles.
struct TypedTitle {
    // The title the user agreed to add, stored at the end of the department's titles; null when none was
    // added.
    std::shared_ptr<DepartmentParticipantTitle> added;
    // The user answered no to "New Title": the box goes back to what it showed.
    bool declined = false;

    // Asks whether to add `text` to the department's titles, unless it is empty or the department already has
    // it (then nothing is asked, added stays null and declined false), and adds it on "yes".
    static TypedTitle ask(Production &production, const QString &departmentUUID, const QString &text);
};
