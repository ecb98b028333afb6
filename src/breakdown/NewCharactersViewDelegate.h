#pragma once

class NewCharactersViewController;

// Told when the user is done with the new-characters list.
class NewCharactersViewDelegate {
public:
    virtual ~NewCharactersViewDelegate() = default;
    // newCharactersViewIsDone:
    virtual void newCharactersViewIsDone(NewCharactersViewController *controller) = 0;
};
