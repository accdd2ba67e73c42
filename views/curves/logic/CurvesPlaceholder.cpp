// The window-free logic of the curves view lives in this folder.
