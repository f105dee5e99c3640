// The peer of the save-file codec: the game's record classes, serialised with the standard .NET binary
// formatter of mono. Built by the test run as the assembly "DressupRecords", version 1.0.0.0, with
// the classes' members generated from the records' field tables.
//
//   write DIR            writes the sample files to DIR and their values to DIR/expected.json
//   scene FILE           writes a saved scene as the game's scene editor would find it: scene 7 on
//                        background 729011 with a dormitory prop, a mirrored roof prop turned 30
//                        degrees, a chat bubble and a tinted word
//   read OUT FILE...     reads each file and writes its values (or its error) to OUT as JSON
//   bench N FILE         times N writes and N reads of the record in FILE; prints per-op nanoseconds
//                        (the best of five batches)
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

// The record classes' members are generated from the C++ field tables (nrbf_peer_classes.cpp, built
// into DressupRecordClasses.cs); what follows adds what the samples use.
public enum RoomMoveType { Role = 0, Item = 1, Text = 2 }

public partial class LocalRoleData {
    public List<int> RoleDataIDList { get { if (roleData == null) roleData = new List<int>(); return roleData; } }
    public List<int> SelectData { get { if (selectData == null) selectData = new List<int>(); return selectData; } }
}

public static class Samples {
    // Texts are built at run time so that no two members share an interned literal by accident.
    public static string Make(string text) { return new StringBuilder(text).ToString(); }

    public static string LongNote() {
        var b = new StringBuilder();
        for (int i = 0; i < 10; i++) b.Append("这是一段很长的中文备注，");
        return b.ToString();
    }

    public static LocalRoleData Role() {
        var r = new LocalRoleData();
        r.OnlyID = 12345; r.PoseID = 3; r.FaceID = 40001;
        r.posX = 1.5f; r.posY = -2.25f; r.posZ = 0.1f;
        r.RoleScaleX = 1f; r.RoleScaleY = 1f; r.RoleScaleZ = 1f;
        r.RoleRotationZ = 90f; r.RoleReverseX = -1f; r.RoleSiblingIndex = 2;
        r.scale = 0.75f; r.RotateValue = 12.5f;
        r.DressIDList.Add(10001); r.DressIDList.Add(10002); r.DressIDList.Add(10003);
        r.BodyColor = Make("FFE0C8");
        r.HairColor = r.BodyColor;
        r.NickName = Make("角色1");
        r.Des = LongNote();
        r.FaceName = Make("smile");
        r.isFirend = true;
        for (int i = 1; i <= 5; i++) r.RoleDataIDList.Add(20000 + i);
        r.isSettedHairColor = true;
        r.SaveID = 7;
        return r;
    }

    public static LocalRoomDataItem Item(RoomMoveType type, int id, int index) {
        var item = new LocalRoomDataItem();
        item.posX = index * 10.5f; item.posY = -index; item.type = type; item.ID = id;
        item.scale = 1f; item.onlyID = 500 + index;
        return item;
    }

    public static LocalRoomData Room() {
        var room = new LocalRoomData();
        room.BGID = 30001;
        var character = Item(RoomMoveType.Role, 0, 0);
        character.PoseID = 5; character.FaceID = 6; character.SaveID = 7;
        room.localRoomDataItems.Add(character);
        var prop = Item(RoomMoveType.Item, 30010, 1);
        prop.isTurn = true; prop.RotateValue = 45f;
        room.localRoomDataItems.Add(prop);
        var bubble = Item(RoomMoveType.Text, 0, 2);
        bubble.Text = Make("你好，世界！") + new string('a', 200);
        bubble.ColorString = Make("FF000080");
        room.localRoomDataItems.Add(bubble);
        room.SaveID = 2;
        return room;
    }

    // What the scene editor stores of an object: kind, id, position, scale, mirror, angle.
    static LocalRoomDataItem Placed(int kind, int id, float x, float y) {
        var item = new LocalRoomDataItem();
        item.type = (RoomMoveType)kind; item.ID = id; item.posX = x; item.posY = y; item.scale = 1f;
        return item;
    }

    public static LocalRoomData EditedScene() {
        var room = new LocalRoomData();
        room.BGID = 729011;
        room.localRoomDataItems.Add(Placed(11, 701101, 300f, 40f));
        var roof = Placed(18, 701801, 650f, -120f);
        roof.scale = 0.9f; roof.isTurn = true; roof.RotateValue = 30f;
        room.localRoomDataItems.Add(roof);
        var bubble = Placed(20, 702002, 400f, 250f);
        bubble.Text = Make("Good morning");
        room.localRoomDataItems.Add(bubble);
        var word = Placed(21, 702103, 700f, 330f);
        word.ColorString = Make("80C0FFFF");
        room.localRoomDataItems.Add(word);
        room.SaveID = 7;
        return room;
    }

    public static LocalMakerRoleData Maker() { return new LocalMakerRoleData(); }

    public static SweetHeartBaby Baby() {
        var baby = new SweetHeartBaby();
        baby.BGID = 5; baby.IsScheme = true;
        for (int i = 0; i < 5; i++) baby.RoomDatas.Add(Item((RoomMoveType)(i % 3), 30000 + i, i));
        baby.RoleDatas.Add(Role());
        var second = new LocalRoleData();
        second.OnlyID = 2; second.NickName = null; second.BodyColor = Make("FFFFFF");
        var unused = second.RoleDataIDList;
        second.SaveID = 3;
        baby.RoleDatas.Add(second);
        baby.SaveID = 19;
        return baby;
    }

    public static LocalRoomData Big() {
        var room = new LocalRoomData();
        room.BGID = 1;
        for (int i = 0; i < 3; i++) room.localRoomDataItems.Add(Item(RoomMoveType.Item, i + 1, i));
        for (int i = 0; i < 300; i++) room.localRoomDataItems.Add(null);
        var last = Item(RoomMoveType.Text, 9, 9);
        var b = new StringBuilder();
        for (int i = 0; i < 2000; i++) b.Append("长文本0123");
        last.Text = b.ToString();
        room.localRoomDataItems.Add(last);
        room.SaveID = 11;
        return room;
    }

    public static KeyValuePair<string, object>[] All() {
        return new[] {
            new KeyValuePair<string, object>("role", Role()),
            new KeyValuePair<string, object>("room", Room()),
            new KeyValuePair<string, object>("maker", Maker()),
            new KeyValuePair<string, object>("baby", Baby()),
            new KeyValuePair<string, object>("big", Big()),
        };
    }
}

public static class Json {
    public static string Dump(object value) {
        var b = new StringBuilder();
        Write(b, value);
        return b.ToString();
    }

    static void Write(StringBuilder b, object value) {
        if (value == null) { b.Append("null"); return; }
        if (value is string) { WriteString(b, (string)value); return; }
        if (value is bool) { b.Append((bool)value ? "true" : "false"); return; }
        if (value is int) { b.Append(((int)value).ToString(CultureInfo.InvariantCulture)); return; }
        if (value is float) { b.Append(((double)(float)value).ToString("R", CultureInfo.InvariantCulture)); return; }
        if (value is Enum) { b.Append(Convert.ToInt32(value).ToString(CultureInfo.InvariantCulture)); return; }
        if (value is IList) {
            b.Append('[');
            bool first = true;
            foreach (object item in (IList)value) {
                if (!first) b.Append(',');
                first = false;
                Write(b, item);
            }
            b.Append(']');
            return;
        }
        var type = value.GetType();
        b.Append("{\"$class\":");
        WriteString(b, type.Name);
        MemberInfo[] members = FormatterServices.GetSerializableMembers(type);
        foreach (MemberInfo member in members) {
            b.Append(',');
            WriteString(b, member.Name);
            b.Append(':');
            Write(b, ((FieldInfo)member).GetValue(value));
        }
        b.Append('}');
    }

    static void WriteString(StringBuilder b, string s) {
        b.Append('"');
        foreach (char c in s) {
            if (c == '"') b.Append("\\\"");
            else if (c == '\\') b.Append("\\\\");
            else if (c < 0x20) b.AppendFormat("\\u{0:x4}", (int)c);
            else b.Append(c);
        }
        b.Append('"');
    }
}

public static class Program {
    static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);

    static byte[] Serialize(object value) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, value);
        return stream.ToArray();
    }

    static object Deserialize(byte[] bytes) {
        return new BinaryFormatter().Deserialize(new MemoryStream(bytes));
    }

    public static int Main(string[] args) {
        if (args.Length >= 2 && args[0] == "write") {
            var expected = new StringBuilder("{");
            bool first = true;
            foreach (var sample in Samples.All()) {
                File.WriteAllBytes(Path.Combine(args[1], sample.Key + ".data"), Serialize(sample.Value));
                if (!first) expected.Append(',');
                first = false;
                expected.Append('"').Append(sample.Key).Append("\":").Append(Json.Dump(sample.Value));
            }
            expected.Append('}');
            File.WriteAllText(Path.Combine(args[1], "expected.json"), expected.ToString(), Utf8);
            return 0;
        }
        if (args.Length >= 2 && args[0] == "scene") {
            File.WriteAllBytes(args[1], Serialize(Samples.EditedScene()));
            return 0;
        }
        if (args.Length >= 2 && args[0] == "read") {
            var output = new StringBuilder("{");
            for (int i = 2; i < args.Length; i++) {
                if (i > 2) output.Append(',');
                output.Append('"').Append(Path.GetFileNameWithoutExtension(args[i])).Append("\":");
                try {
                    output.Append(Json.Dump(Deserialize(File.ReadAllBytes(args[i]))));
                } catch (Exception e) {
                    output.Append("{\"$error\":\"").Append(e.GetType().Name).Append("\"}");
                }
            }
            output.Append('}');
            File.WriteAllText(args[1], output.ToString(), Utf8);
            return 0;
        }
        if (args.Length >= 3 && args[0] == "bench") {
            int n = int.Parse(args[1], CultureInfo.InvariantCulture);
            byte[] bytes = File.ReadAllBytes(args[2]);
            object record = Deserialize(bytes);
            for (int i = 0; i < n / 10 + 1; i++) Deserialize(Serialize(record));
            // The best of five batches each way: the least disturbed by other work on the machine.
            double writeNs = double.MaxValue, readNs = double.MaxValue;
            int batch = Math.Max(1, n / 5);
            for (int round = 0; round < 5; round++) {
                var watch = Stopwatch.StartNew();
                for (int i = 0; i < batch; i++) Serialize(record);
                writeNs = Math.Min(writeNs, watch.Elapsed.TotalMilliseconds * 1e6 / batch);
                watch.Restart();
                for (int i = 0; i < batch; i++) Deserialize(bytes);
                readNs = Math.Min(readNs, watch.Elapsed.TotalMilliseconds * 1e6 / batch);
            }
            Console.WriteLine("{{\"write_ns\":{0},\"read_ns\":{1}}}", writeNs.ToString("F0", CultureInfo.InvariantCulture),
                              readNs.ToString("F0", CultureInfo.InvariantCulture));
            return 0;
        }
        Console.Error.WriteLine("usage: write DIR | scene FILE | read OUT FILE... | bench N FILE");
        return 2;
    }
}
