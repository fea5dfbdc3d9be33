;   Quintavel control map: game pad, with the default keys kept; the game
;   binds the same when no map is given and a pad is found.
;   Written for the button numbers SDL gives a game controller when
;   SDL12COMPAT_USE_GAME_CONTROLLERS=1 is set, as the game sets it unless
;   the player chose otherwise or SDL has a controller mapping for none of
;   the pads connected: A 0, B 1, X 2, Y 3, BACK 4,
;   GUIDE 5, START 6, LEFTSTICK 7, RIGHTSTICK 8, LEFTSHOULDER 9,
;   RIGHTSHOULDER 10, DPAD_UP 11, DPAD_DOWN 12, DPAD_LEFT 13, DPAD_RIGHT 14.
;   The d-pad then arrives as buttons; the hat lines serve pads whose d-pad
;   is a hat. The left stick (axes 0 and 1) steers at full deflection only.
;   The game confirms with B and goes back with X.
DEVICE:JOYSTICK,0;
BUTTON:A,0;
BUTTON:B,1;
BUTTON:X,2;
BUTTON:Y,3;
BUTTON:SELECT,4;
BUTTON:START,6;
BUTTON:L,9;
BUTTON:R,10;
BUTTON:UP,11;
BUTTON:DOWN,12;
BUTTON:LEFT,13;
BUTTON:RIGHT,14;
HAT:UP,UP;
HAT:DOWN,DOWN;
HAT:LEFT,LEFT;
HAT:RIGHT,RIGHT;
DIGITAL_AXIS:LEFT,0,-1;
DIGITAL_AXIS:RIGHT,0,1;
DIGITAL_AXIS:UP,1,-1;
DIGITAL_AXIS:DOWN,1,1;
DEVICE_END:;
DEVICE:KEYBOARD,0;
KEY:UP,UP;
KEY:DOWN,DOWN;
KEY:LEFT,LEFT;
KEY:RIGHT,RIGHT;
KEY:A,LEFT_CTRL;
KEY:B,LEFT_ALT;
KEY:X,SPACE;
KEY:Y,LEFT_SHIFT;
KEY:L,TAB;
KEY:R,BACKSPACE;
KEY:START,RETURN;
KEY:SELECT,ESCAPE;
DEVICE_END:;
END:;
