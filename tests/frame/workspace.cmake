tintora_test(workspace_test WorkspaceTest.cpp)
