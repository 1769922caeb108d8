#pragma once

#include <lorquin/lorquin_export.h>

namespace Lorquin {

class vynDecode;

// Base of every scriptable object: the player's script runner and every
// plug-in object. It holds no data; it gives every object the value
// converters and the built-in statements of the script language.
class LORQUIN_API vynDefault {
public:
    vynDefault() = default;
    virtual ~vynDefault() = default;
    vynDefault(const vynDefault&) = delete;
    vynDefault& operator=(const vynDefault&) = delete;

    // True while the object is busy this update pass.
    virtual bool Update() = 0;
    virtual void Draw() = 0;
    // Handles one statement whose first word is `word`; false if unknown.
    virtual bool Decode(char* word, vynDecode& script) = 0;
    // Called when a statement names the object, before its block is read;
    // true consumes the block.
    virtual bool first_decode(vynDecode& script);

protected:
    // A script word as an integer: "%n" reads integer variable n (index
    // clamped into the table), anything else is read as a decimal number.
    // A null word gives 0.
    virtual int ATOI(const char* word);
    // The same as a float ("%n" gives the variable's value).
    virtual float ATOF(const char* word);
    // A script word as a text: "%sn" gives text slot n (writable, 32 bytes),
    // any other "%n" the decimal text of n in the scratch buffer, any other
    // word itself. A null word gives null.
    virtual char* ATOS(char* word);
    // The built-in statements: integer and text variables, if / elseif /
    // else / endif, jump, and '#' header lines. `word` is the statement's
    // first word, already taken from `script`. False when `word` is not a
    // built-in statement.
    virtual bool def_decode(const char* word, vynDecode& script);
    // Moves the script to just behind the statement that carries `label`,
    // or handles the special labels "!click" and "!end".
    virtual void jump(const char* label, vynDecode& script);
};

}  // namespace Lorquin
