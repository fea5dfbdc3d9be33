;   Quintavel control map: WASD keyboard.
;   W A S D steer and move through menus. J is B (confirm), K is X (back),
;   U is A and I is Y; Q and E are the shoulders L and R;
;   RETURN is START (pause) and ESCAPE is SELECT. The arrow keys are free.
DEVICE:KEYBOARD,0;
KEY:UP,w;
KEY:LEFT,a;
KEY:DOWN,s;
KEY:RIGHT,d;
KEY:B,j;
KEY:X,k;
KEY:A,u;
KEY:Y,i;
KEY:L,q;
KEY:R,e;
KEY:START,RETURN;
KEY:SELECT,ESCAPE;
DEVICE_END:;
END:;
