export default {
  code: 'MACHINERY',
  nameVi: 'An toàn máy móc',
  nameEn: 'Machinery safety',
  groups: [
    {
      label: 'Che chắn và thiết bị bảo vệ',
      items: [
        ['Các bộ phận chuyển động (bánh răng, dây đai, trục quay) được che chắn chắc chắn', 'Moving parts (gears, belts, rotating shafts) are securely guarded'],
        ['Mỗi máy có nút dừng khẩn cấp dễ tiếp cận và được thử định kỳ', 'Every machine has an easily reached emergency stop that is tested regularly'],
        ['Thiết bị an toàn (rèm quang, khóa liên động, điều khiển hai tay) hoạt động tốt, không bị vô hiệu hóa', 'Safety devices (light curtains, interlocks, two-hand controls) work and have not been bypassed'],
      ],
    },
    {
      label: 'Vận hành và bảo trì',
      items: [
        ['Quy trình vận hành an toàn bằng tiếng Việt được treo tại máy', 'A safe operating procedure in Vietnamese is posted at each machine'],
        ['Quy trình khóa và treo thẻ (LOTO) được áp dụng khi sửa chữa, bảo trì', 'Lockout/tagout (LOTO) is applied during repair and maintenance'],
        ['Kế hoạch bảo trì máy định kỳ và nhật ký bảo trì được duy trì', 'A preventive maintenance plan and maintenance log are kept'],
        ['Chỉ người đã được đào tạo và phân công mới vận hành máy', 'Only trained and authorised people operate the machines'],
      ],
    },
    {
      label: 'An toàn điện',
      items: [
        ['Tủ điện đóng kín, có sơ đồ, biển cảnh báo và khoảng trống phía trước không bị che chắn', 'Electrical panels are closed, labelled with diagrams and warnings, and the space in front is kept clear'],
        ['Hệ thống nối đất, chống sét được đo kiểm định kỳ và có biên bản đo điện trở', 'Earthing and lightning protection are measured periodically, with resistance test records'],
        ['Dây điện, ổ cắm, phích cắm không hư hỏng và không có đấu nối tạm bợ', 'Cables, sockets and plugs are undamaged and there are no makeshift connections'],
        ['Dụng cụ điện cầm tay được kiểm tra cách điện và dán tem kiểm tra', 'Portable electric tools are insulation-tested and tagged'],
      ],
    },
    {
      label: 'Xe nâng và thiết bị nâng',
      items: [
        ['Xe nâng được kiểm tra trước ca; còi, đèn, dây an toàn hoạt động tốt', 'Forklifts are checked before each shift; horn, lights and seat belt work'],
        ['Lối đi của xe nâng và người đi bộ được phân tách, kẻ vạch rõ ràng', 'Forklift routes and pedestrian walkways are separated and clearly marked'],
        ['Cáp, móc, xích và phụ kiện nâng được kiểm tra định kỳ và ghi rõ tải trọng làm việc an toàn', 'Wire ropes, hooks, chains and lifting accessories are inspected regularly and marked with their safe working load'],
      ],
    },
  ],
};
