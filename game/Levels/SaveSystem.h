#pragma once
// Owner of the live save document. (The component and its autosave land with the engine core.)

class SaveSystem {
public:
    // The record has been loaded or created; the change events stay silent until then.
    static bool IsDataLoaded();
};
