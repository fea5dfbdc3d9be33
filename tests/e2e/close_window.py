#!/usr/bin/python3
"""Asks an X window to close the way a window manager's close button does:
a WM_DELETE_WINDOW client message. Usage: close_window.py WINDOW_ID"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main():
    window_id = int(sys.argv[1], 0)
    disp = display.Display()
    window = disp.create_resource_object("window", window_id)
    protocols = disp.intern_atom("WM_PROTOCOLS")
    delete = disp.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    disp.flush()


if __name__ == "__main__":
    main()
