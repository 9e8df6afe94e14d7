#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets, fuzz/corpus/<target>/: a few real shapes (shipped
content, the save and settings files the game writes) and the edge cases around them. The CBOR saves
are binary, so they are made here rather than by hand. Run it again after changing a seed; inputs
the fuzzer finds stay in the fuzz build folder, not here."""
import json
import os
import shutil
import struct

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz"))
C = 'corpus'
def put(target, name, data):
    d=os.path.join(C,'fuzz_'+target); os.makedirs(d,exist_ok=True)
    if isinstance(data,str): data=data.encode()
    open(os.path.join(d,name),'wb').write(data)

put('scene_loader','probe.scene.json','''{"objects": [
  {"id": "root", "name": "Root", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
   "components": [
    {"type": "fuzzing::Probe", "values": {"flag": true, "tiny": -5, "byte": 200, "big": -9000000000, "huge": 9000000000,
     "speed": 2.5, "precise": 0.125, "label": "probe", "size": [1, 2], "at": [1, 2, 3], "packed": [1, 2, 3, 4],
     "turn": [0, 45, 0], "tint": "#FF8000", "shape": "Ball", "shapes": ["Box", "Ball"], "names": ["a", "b"],
     "grid": [[1, 2], []], "point": {"at": [1, 1, 1], "marker": {"ref": "root"}, "more": [{"at": [2, 2, 2]}]},
     "points": [{"at": [0, 0, 1]}], "object": {"ref": "child"}},
     "object": {"ref": "child"}, "anchor": {"ref": "child", "component": "engine::Transform"},
     "marker": {"ref": "child", "component": "fuzzing::Marker"}, "settingsRef": {"asset": "S"}, "settings": {"asset": "Loop"},
     "spawn": {"template": "t"},
     "markers": [{"ref": "child", "component": "fuzzing::Marker"}],
     "onClick": [{"target": {"ref": "child", "component": "fuzzing::Marker"}, "call": "Add", "args": [3]},
                 {"target": {"ref": "child", "component": "fuzzing::Marker"}, "call": "Mark", "args": ["x", 2]}],
     "onSwitch": [{"target": {"ref": "child", "component": "fuzzing::Marker"}, "call": "Mark", "args": [true, [0, 1, 0]]}]}
   ],
   "children": [{"id": "child", "name": "Child", "components": [{"type": "fuzzing::Marker", "value": 4}]}]},
  {"template": "t", "transform": {"position": [0, 0, 5]}},
  {"template": "self"}
]}
''')
shutil.copy('../assets/scenes/Level_01.scene.json', C+'/fuzz_scene_loader/Level_01.scene.json')
put('scene_loader','empty-objects.json','{"objects": []}')
put('scene_loader','deep.json','{"objects": [{"children": '*40+'[]'+'}]'*40+'}')

put('content_files','probe.template.json','''{"id": "r", "name": "R", "active": true, "layer": 3,
 "components": [{"type": "fuzzing::Probe", "speed": 1.5, "label": "x", "object": {"ref": "c"}, "settings": {"asset": "S"},
                 "spawn": {"template": "u"}, "values": {"tint": [1, 0, 0, 1], "point": {"more": [{"at": [1, 2, 3]}]}},
                 "onClick": [{"target": {"ref": "c", "component": "fuzzing::Marker"}, "call": "Add", "args": [1]}]}],
 "children": [{"id": "c", "components": [{"type": "fuzzing::Marker"}]}, {"template": "t"}, {"template": "fuzz"}]}
''')
put('content_files','settings.asset.json','{"type": "fuzzing::Settings", "count": 3, "points": [{"at": [1, 2, 3], "more": [{"at": [4, 5, 6]}]}], "next": {"asset": "Loop"}, "spawn": {"template": "t"}}\n')
put('content_files','self-asset.asset.json','{"type": "fuzzing::Settings", "next": {"asset": "Fuzz"}, "spawn": {"template": "fuzz"}}\n')
put('content_files','rect.template.json','{"name": "Panel", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [4, 4], "pivot": [0.5, 0.5]}, "children": [{"template": "u"}]}\n')
shutil.copy('../assets/templates/props/Barrel.template.json', C+'/fuzz_content_files/Barrel.template.json')
shutil.copy('../assets/resources/levels/Level_01.asset.json', C+'/fuzz_content_files/Level_01.asset.json')
shutil.copy('../assets/resources/menus/Fade.asset.json', C+'/fuzz_content_files/Fade.asset.json')

put('prefs','typical.json','{\n  "SessionCount": 12,\n  "Sound": 1,\n  "Level": 3,\n  "a": 0.5,\n  "b": "text"\n}\n')
put('prefs','edges.json','{"SessionCount": 2147483647, "Level": -2147483649, "Sound": 1e38, "a": -0.0, "b": "\\u00e9\\ud83d\\ude00", "": 18446744073709551615}\n')
put('prefs','not-object.json','[1, 2, 3]\n')
put('prefs','nested.json','{"a": '+'['*30+']'*30+'}\n')
put('prefs','cut.json','{"SessionCount": 3, "Lev')
put('prefs','empty.json','')

record={"flag":True,"tiny":-8,"byte":200,"shortValue":-300,"port":65535,"level":3,"mask":4294967295,"big":-9223372036854775808,
 "huge":9223372036854775807,"speed":0.1,"precise":1e300,"label":"caf\u00e9","size":{"x":1,"y":2},"at":{"x":1,"y":2,"z":3},
 "packed":{"x":1,"y":2,"z":3,"w":4},"turn":{"x":0,"y":0,"z":0,"w":1},"tint":{"r":1,"g":0.5,"b":0,"a":1},"shape":1,"shapes":[0,1,1],
 "names":["a","",""],"grid":[[1,2],[],[3.5]],"point":{"at":{"x":1,"y":1,"z":1},"more":[{"at":{"x":2,"y":2,"z":2},"more":[]}]},
 "points":[{"at":{"x":0,"y":0,"z":0}}]}
put('save_json','record.save',json.dumps(record,separators=(',',':'),ensure_ascii=False))
put('save_json','progress.save','{"level":3}')
put('save_json','settings.save','{"soundEnabled":true,"vibratorEnabled":false}')
put('save_json','out-of-range.save','{"level":2147483648,"speed":1e300,"tiny":-129}')
put('save_json','wrong-kinds.save','{"flag":1,"label":3,"shapes":{"x":1},"at":[1,2,3]}')
put('save_json','deep.save','{"point":'+'{"more":[{"at":{"x":1},"more":[]},'*20+'{}'+']}'*20+'}')

def cb_head(major,n):
    if n<24: return bytes([major<<5|n])
    if n<256: return bytes([major<<5|24,n])
    if n<65536: return bytes([major<<5|25])+struct.pack('>H',n)
    if n<2**32: return bytes([major<<5|26])+struct.pack('>I',n)
    return bytes([major<<5|27])+struct.pack('>Q',n)
def cb(v):
    if v is True: return b'\xf5'
    if v is False: return b'\xf4'
    if v is None: return b'\xf6'
    if isinstance(v,int): return cb_head(0,v) if v>=0 else cb_head(1,-1-v)
    if isinstance(v,float):
        try:
            f=struct.pack('>f',v)
            if struct.unpack('>f',f)[0]==v: return b'\xfa'+f
        except OverflowError: pass
        return b'\xfb'+struct.pack('>d',v)
    if isinstance(v,str): b=v.encode(); return cb_head(3,len(b))+b
    if isinstance(v,bytes): return cb_head(3,len(v))+v   # a text string holding raw bytes
    if isinstance(v,list): return cb_head(4,len(v))+b''.join(cb(x) for x in v)
    if isinstance(v,dict): return cb_head(5,len(v))+b''.join(cb(k)+cb(x) for k,x in v.items())
put('save_cbor','record.save',cb(record))
put('save_cbor','progress.save',cb({"level":3}))
put('save_cbor','settings.save',cb({"soundEnabled":True,"vibratorEnabled":False}))
put('save_cbor','non-finite.save',cb({"speed":1e300}))
put('save_cbor','half-float.save',b'\xa1'+cb("speed")+b'\xf9\x7c\x00')
put('save_cbor','raw-text.save',cb({"label":b'\xff\xfe'}))
put('save_cbor','indefinite.save',b'\xbf'+cb("names")+b'\x9f'+cb("a")+b'\xff\xff')
put('save_cbor','deep.save',b'\xa1'+cb("grid")+b'\x81'*30+b'\x80')

put('remote_settings','typical.json','{"configs": {"Int": "45", "Float": "0.5", "Bool": "True", "String": "hello", "InterEvery": "45"}, "abTestId": "test-1", "abVariantId": "B"}\n')
put('remote_settings','typed.json','{"configs": {"Int": 45, "Float": 1e-45, "Bool": false, "String": 3.5, "a": -2147483648}}\n')
put('remote_settings','edges.json','{"configs": {"Int": " 2147483648", "Float": "nan", "Bool": "TRUE ", "String": "", "a": "3.4028236e38", "": "inf"}, "abTestId": ""}\n')
put('remote_settings','wrong-shape.json','{"configs": [1, 2], "abTestId": 3}\n')
put('remote_settings','nested-value.json','{"configs": {"Int": {"v": 1}}}\n')
put('remote_settings','empty.json','{}\n')

put('touch_replay','tap.touches','# a tap in the middle\n0.5 down 540 960\n0.55 up 540 960\n')
put('touch_replay','drag.touches','0 down 100 200\n0.016 move 110 210\n0.033 move 130.5 230.25\n0.05 move 160 260\n\n1 up 160 260\n')
put('touch_replay','unordered.touches','2 up 1 1\r\n1 down 1 1\r\n1 move 2 2\r\n  \t# comment\r\n')
put('touch_replay','edges.touches','0 down -1e30 1e30\n1e-300 move 0 0\n3.0e2 up 1.5 -2.5\n')
put('touch_replay','bad.touches','0 down 1\n')
put('touch_replay','float-overflow.touches','0 down 1e39 2\n1 up 0 -1e39\n')
