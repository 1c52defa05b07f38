export default {
  code: 'CANTEEN',
  nameVi: 'Bếp ăn',
  nameEn: 'Canteen',
  groups: [
    {
      label: 'Điều kiện bếp ăn tập thể',
      items: [
        ['Bếp ăn có giấy chứng nhận cơ sở đủ điều kiện an toàn thực phẩm, hoặc suất ăn do đơn vị cung cấp đủ điều kiện', 'The kitchen holds a food safety eligibility certificate, or meals come from a certified caterer'],
        ['Bếp được bố trí theo nguyên tắc một chiều; khu sơ chế, chế biến và chia thức ăn tách biệt', 'The kitchen follows a one-way flow with separate preparation, cooking and serving areas'],
        ['Người chế biến thực phẩm được khám sức khỏe và tập huấn kiến thức an toàn thực phẩm', 'Food handlers have health checks and food safety training'],
        ['Người chế biến mặc trang phục riêng, đội mũ, đeo khẩu trang và găng tay khi chia thức ăn', 'Food handlers wear work clothes, caps, masks and gloves when serving food'],
      ],
    },
    {
      label: 'Nguồn gốc thực phẩm và kiểm soát chế biến',
      items: [
        ['Nguyên liệu thực phẩm có nguồn gốc rõ ràng, có hợp đồng và hóa đơn mua bán', 'Food ingredients have a known origin, with supply contracts and invoices'],
        ['Thực hiện kiểm thực ba bước và ghi sổ kiểm thực', 'The three-step food check is carried out and recorded'],
        ['Mẫu thức ăn được lưu đủ 24 giờ theo quy định', 'Food samples are kept for 24 hours as required'],
        ['Dụng cụ chế biến, bảo quản được vệ sinh sạch; dao, thớt dùng riêng cho thực phẩm sống và chín', 'Kitchen utensils are kept clean, with separate knives and boards for raw and cooked food'],
        ['Có biện pháp phòng chống côn trùng và động vật gây hại', 'Insects and pests are controlled'],
        ['Nước dùng cho chế biến đạt yêu cầu và có kết quả xét nghiệm', 'Water used for cooking meets requirements and has test results'],
      ],
    },
  ],
};
