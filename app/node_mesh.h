#pragma once
// The triangle mesh of a node's object at time 0, in the object's own frame, as an exporter takes
// it from the host: the object converted to a triangle object, which is dropped again afterwards
// when the conversion made a new one.
class INode;
class Mesh;
class Object;

class NodeMesh {
public:
    explicit NodeMesh(INode* node);
    ~NodeMesh();
    NodeMesh(const NodeMesh&) = delete;
    NodeMesh& operator=(const NodeMesh&) = delete;

    // Null when the object cannot be turned into a triangle mesh.
    Mesh* Get() const { return mesh; }

private:
    Object* object = nullptr;
    Object* converted = nullptr;
    Mesh* mesh = nullptr;
};
