#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>
#include <quenmoor/object_list.h>
#include <quenmoor/plugin_modules.h>
#include <quenmoor/variable_tables.h>
#include <quenmoor_host/request_codes.h>

namespace Quenmoor {

class NamedObject;

// Sets the main window's title: the CP932 word of a NAME statement, or null
// when the statement has no word.
using WindowTitleSetter = std::function<void(const char* title_cp932)>;

// What the host gives the runner besides the script folder and the request
// function.
struct RunnerHooks {
    // The second folder (besides the game folder, which is the current
    // directory) where LIB looks for plug-ins; empty: the running program's
    // own folder.
    std::string program_folder;
    // NAME goes here; empty: NAME changes nothing.
    WindowTitleSetter set_window_title;
    // Asked now and then while statements are read or objects are made, so
    // that a script that loops forever cannot keep the host from ending the
    // run: true stops all reading for good. Empty: never asked.
    std::function<bool()> interrupted;
    // Asked before every statement, also inside object blocks, and before
    // every object of an array: it must be cheap (a signal flag). A statement can
    // take seconds (a large picture), so asking only now and then could keep
    // a signal waiting for minutes. True stops all reading for good. Empty:
    // never asked.
    std::function<bool()> stop_requested;
};

// The player's interpreter: owns the main script, the named objects, the
// return stack, the plug-in modules and the variable tables. The game folder
// is the current directory: the script folder, "*.vys", "*.vyn" and LIB
// names are relative to it.
class ScriptRunner : public Lorquin::vynDefault {
public:
    // Return positions kept at most; a deeper call drops the oldest.
    static constexpr std::size_t kHistoryDepth = 8;

    // Loads the script (the first "*.vys" of the current directory, else every
    // "*.txt" of `folder`) and runs its first statements, up to the first stop.
    ScriptRunner(const char* folder, RequestProc request, RunnerHooks hooks = {});
    // Destroys the objects, releases the variable tables, closes the pack
    // archives, then unloads the plug-ins in load order.
    ~ScriptRunner() override;

    // One frame's update passes (one, or three while skipping), then the
    // pending jump if nothing was busy. True when an object was busy in the
    // last pass. A stop requested by the host ends the passes between two
    // objects; the runner is then interrupted and takes no jump.
    bool Update() override;
    // Draws every object, lowest priority first. Call inside the scene. A
    // stop requested by the host ends the drawing between two objects, and
    // the runner is interrupted: the frame is unfinished.
    void Draw() override;
    // The player's statements and the plug-ins' object keywords.
    bool Decode(char* word, Lorquin::vynDecode& script) override;

    // Reads and runs statements until "exit", "wait", FLAG_STOP, the end of
    // the script, an undefined word or an interruption by the host.
    void Run(Lorquin::vynDecode& script);

    // True once the host's `interrupted` or `stop_requested` hook said so; no
    // statement is read, no object is made, updated or drawn after that.
    bool Interrupted() const { return interrupted_; }

    // The object list. Names may carry an index in brackets ("a[%2]").
    void AddObject(std::unique_ptr<NamedObject> object);
    NamedObject* FindObject(char* name);
    // Null deletes every object.
    void DeleteObject(char* name);
    // "name[expr]" becomes "name[value]" in the scratch buffer (the caller's
    // text is cut at '['); a name without '[' comes back unchanged.
    char* ExpandName(char* name);
    // The count of "name[expr]" (the text is cut at '['), or -1 without '['.
    int ArrayCount(char* name);
    // Wraps a plug-in object under a copy of `name`; a null name adds nothing.
    void AddNamedObject(const char* name, Lorquin::vynDefault* object, Lorquin::MemoryShare share);

    const ObjectList& Objects() const { return objects_; }
    // Return positions (byte offsets into the script), newest first.
    const std::deque<int>& History() const { return history_; }
    const PluginModules& Modules() const { return modules_; }

protected:
    // Pushes the return position (unless the label begins with '!'), then
    // searches the label.
    void jump(const char* label, Lorquin::vynDecode& script) override;

private:
    void PushHistory(int offset);
    // Counts one step of work (a statement read, an object made): asks
    // `stop_requested` every step and `interrupted` every
    // kStepsPerInterruptionCheck steps.
    bool CheckInterruption();
    // In the update and draw passes, asks `stop_requested` before every
    // kObjectsPerStopQuestion-th object (by its position in the list): a
    // frame of a few hundred thousand objects takes seconds.
    bool StopRequestedBetweenObjects(std::size_t position);

    void ContinueStatement(Lorquin::vynDecode& script);
    void DeleteStatement(Lorquin::vynDecode& script);
    void PackFileStatement(Lorquin::vynDecode& script);
    void PackAutoStatement();
    void LibStatement(Lorquin::vynDecode& script);
    void ForStatement(Lorquin::vynDecode& script);
    void ForEndStatement(Lorquin::vynDecode& script);
    void NameStatement(Lorquin::vynDecode& script);
    void CreateObjects(const char* keyword, ObjectFactory factory, Lorquin::vynDecode& script);
    // Reads the variable and end-value words of a FOR statement; false when
    // there is no integer table to count in.
    bool SelectLoop(Lorquin::vynDecode& script, std::int32_t*& variable, int& end_value);

    ObjectList objects_;
    Lorquin::vynDecode decoder_;
    std::deque<int> history_;
    PluginModules modules_;
    VariableTables tables_;
    RequestProc request_;
    WindowTitleSetter set_window_title_;
    std::function<bool()> interrupted_hook_;
    std::function<bool()> stop_requested_hook_;
    // Asking costs a call into the host; a few hundred statements take
    // microseconds, so the host is still asked many times a millisecond.
    static constexpr unsigned kStepsPerInterruptionCheck = 256;
    unsigned steps_since_check_ = 0;
    // An object's update or draw takes about a microsecond; asking before
    // every 64th keeps the cost out of sight and a signal waiting well under
    // a millisecond.
    static constexpr std::size_t kObjectsPerStopQuestion = 64;
    bool interrupted_ = false;
};

}  // namespace Quenmoor
